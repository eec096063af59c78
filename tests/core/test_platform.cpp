/*
 * Runs the platform layer against the real system: it forks processes that compete for locks,
 * reads file modes, starts shell commands and waits for the files they write. Only opening a file
 * or an address is diverted, to a recorder that also decides the answer. Tests that touch the disk
 * create a temporary environment first, because the private folder is looked up below its
 * temporary folder. A second environment in the same test therefore gives a fresh place for that
 * folder.
 */
#include "core/platform/platform.h"

#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirvelta;
using namespace mirvelta::platform;
using mirvelta::test::dosya_oku;
using mirvelta::test::GeciciOrtam;

namespace {

// Guards compete only when they are given the same name, so the parent, the forked child and the
// second guard all use this one.
const QString KILIT_ADI = QStringLiteral("Mirvelta_SingleInstance_Mutex");

// lstat reports on a link itself, not on its target. The mask 07777 keeps the set-id and sticky
// bits, so 01700 is told apart from 0700. A missing path gives 0, which matches none of the
// expected modes.
unsigned kip(const QString& yol) {
    struct stat st {};
    if (::lstat(QFile::encodeName(yol).constData(), &st) != 0) {
        return 0;
    }
    return st.st_mode & 07777;
}

// The name ends in the effective user id, so user 1000 gets "mirvelta-1000" and two users sharing
// one temporary folder do not collide.
QString beklenen_ozel_klasor(const GeciciOrtam& o) {
    return QDir(o.gecici()).filePath(QStringLiteral("mirvelta-") + QString::number(::geteuid()));
}

// --- Opening with the default program ------------------------------------------------------------------

struct AciciKayitlari {
    QList<std::pair<QString, bool>> istekler;
    bool sonuc = true;
    // The installed function keeps a pointer to this object, so the recorder must stay where it
    // was built until its destructor resets the opener. Without that reset a later call would
    // write into a dead object.
    AciciKayitlari() {
        acici_ayarla([this](const QString& hedef, bool url_mi) {
            istekler.append({hedef, url_mi});
            return sonuc;
        });
    }
    ~AciciKayitlari() { acici_sifirla(); }
};

TEST(PlatformAcici, DosyaMutlakYoluylaUrlOlduguGibiKaydediciyeGider) {
    AciciKayitlari k;
    EXPECT_TRUE(dosya_ac(QStringLiteral("/tmp/a b/dosya.pdf")));
    EXPECT_TRUE(dosya_ac(QStringLiteral("goreli/klasor")));
    // The address already holds %C4, %B1 and %20. It must reach the opener unchanged, neither
    // decoded nor encoded a second time.
    const QString wa = QStringLiteral("https://wa.me/905321112233?text=Say%C4%B1n%20Ali");
    EXPECT_TRUE(url_ac(wa));
    EXPECT_TRUE(url_ac(QStringLiteral("mailto:destek@example.com")));
    ASSERT_EQ(k.istekler.size(), 4);
    EXPECT_EQ(k.istekler.at(0), std::make_pair(QStringLiteral("/tmp/a b/dosya.pdf"), false));
    // A relative path is resolved against the current folder before it is passed on.
    EXPECT_EQ(k.istekler.at(1).first, QDir::current().absoluteFilePath(QStringLiteral("goreli/klasor")));
    EXPECT_FALSE(k.istekler.at(1).second);
    EXPECT_EQ(k.istekler.at(2), std::make_pair(wa, true));
    EXPECT_EQ(k.istekler.at(3), std::make_pair(QStringLiteral("mailto:destek@example.com"), true));

    // The system's answer is passed on.
    k.sonuc = false;
    EXPECT_FALSE(dosya_ac(QStringLiteral("/tmp/x")));
    EXPECT_FALSE(url_ac(QStringLiteral("https://example.com/")));
}

TEST(PlatformAcici, UygunsuzHedeflerSistemeHicUlasmaz) {
    AciciKayitlari k;
    EXPECT_FALSE(dosya_ac(QString()));
    // Refused here are an empty text, other schemes, https without a host, an address without a
    // scheme, a space in the host and a Windows path. The recorder would answer true, so each
    // false must come from a check made before the opener.
    for (const char* u : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "wa.me/905321112233",
                          "ftp://example.com/x", "https://exa mple.com/", "C:\\Windows\\system32\\cmd.exe"}) {
        EXPECT_FALSE(url_ac(QString::fromUtf8(u))) << u;
    }
    EXPECT_TRUE(k.istekler.isEmpty());
}

// --- Single instance -----------------------------------------------------------------------------------

// Exit code of a child process that tries the guard: 0 taken, 1 held elsewhere, 2 could not be made.
int cocukta_dene(const QString& ad) {
    // fork copies unwritten output buffers, so they are emptied first and the child holds no
    // second copy of the parent's text.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        TekOrnekKilidi k(ad);
        // _exit skips the destructor of the guard, so a lock taken here is let go by the end of
        // the process and is free again once waitpid returns.
        const bool alindi = k.al();
        ::_exit(alindi ? 0 : k.durum() == KilitDurumu::BaskaSurecte ? 1 : 2);
    }
    int durum = 0;
    // A failed fork, a failed wait or a child ended by a signal gives -1, which cannot be mistaken
    // for one of the three exit codes.
    if (pid < 0 || ::waitpid(pid, &durum, 0) != pid || !WIFEXITED(durum)) {
        return -1;
    }
    return WEXITSTATUS(durum);
}

TEST(TekOrnekKilidi, BirSureceAitkenIkincisineVerilmezBirakilincaYenidenAlinir) {
    GeciciOrtam ortam;
    {
        // The inner block ends the guard's life before the last check, which relies on the
        // destructor to release.
        TekOrnekKilidi ilk(KILIT_ADI);
        EXPECT_EQ(ilk.durum(), KilitDurumu::Bos);
        ASSERT_TRUE(ilk.al());
        EXPECT_TRUE(ilk.alindi());
        EXPECT_EQ(ilk.durum(), KilitDurumu::Alindi);
        EXPECT_TRUE(ilk.al()) << "taking it again in the holder is no change";

        EXPECT_EQ(cocukta_dene(KILIT_ADI), 1);
        EXPECT_EQ(cocukta_dene(QStringLiteral("Baska_Kilit")), 0) << "other names are independent";

        // A second guard in the same process is refused as well, like a second handle of the named mutex.
        TekOrnekKilidi ikinci(KILIT_ADI);
        EXPECT_FALSE(ikinci.al());
        EXPECT_EQ(ikinci.durum(), KilitDurumu::BaskaSurecte);

        ilk.birak();
        EXPECT_FALSE(ilk.alindi());
        EXPECT_EQ(cocukta_dene(KILIT_ADI), 0);
        ilk.birak(); // a second release does no harm
        // The refused second guard is still alive here, but it holds nothing and so does not stand
        // in the way.
        ASSERT_TRUE(ilk.al());
        EXPECT_EQ(cocukta_dene(KILIT_ADI), 1);
    }
    EXPECT_EQ(cocukta_dene(KILIT_ADI), 0) << "the destructor releases";
}

TEST(TekOrnekKilidi, CokenSureciKilidiSonrakiBaslangiciEngellemez) {
    GeciciOrtam ortam;
    // Two pipes set the order: through the first the child reports that it has tried the lock,
    // through the second the parent lets it end.
    int hazir[2];
    int devam[2];
    ASSERT_EQ(::pipe(hazir), 0);
    ASSERT_EQ(::pipe(devam), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        TekOrnekKilidi k(KILIT_ADI);
        const char c = k.al() ? 'A' : 'X';
        (void)!::write(hazir[1], &c, 1);
        char bekle = 0;
        (void)!::read(devam[0], &bekle, 1);
        ::_exit(0); // ends without releasing, as a crash would
    }
    char c = 0;
    // Blocks until the child has made its attempt, so the refusal below does not depend on timing.
    ASSERT_EQ(::read(hazir[0], &c, 1), 1);
    ASSERT_EQ(c, 'A');
    TekOrnekKilidi burada(KILIT_ADI);
    EXPECT_FALSE(burada.al());
    EXPECT_EQ(burada.durum(), KilitDurumu::BaskaSurecte);
    ASSERT_EQ(::write(devam[1], "g", 1), 1);
    int durum = 0;
    // Waiting for the child to end comes first, since its lock is certain to be free only then.
    // The guard that was refused before can simply try again.
    ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
    EXPECT_TRUE(burada.al());
    for (int fd : {hazir[0], hazir[1], devam[0], devam[1]}) {
        ::close(fd);
    }
}

TEST(TekOrnekKilidi, AdOzelKlasordeTekDosyaAdiOlurKlasorYoksaKurulamaz) {
    GeciciOrtam ortam;
    TekOrnekKilidi k(QStringLiteral("../../kacis/x y"));
    ASSERT_TRUE(k.al());
    const QString ozel = beklenen_ozel_klasor(ortam);
    // Each dot, slash and space becomes an underscore: "../../" gives six of them, then "kacis",
    // "_", "x", "_", "y". The name can therefore not climb out of the private folder.
    EXPECT_EQ(QDir(ozel).entryList(QDir::Files), QStringList{QStringLiteral("______kacis_x_y.mutex")});
    EXPECT_EQ(kip(QDir(ozel).filePath(QStringLiteral("______kacis_x_y.mutex"))), 0600u);
    EXPECT_FALSE(QFileInfo::exists(QDir(ortam.kok()).filePath(QStringLiteral("kacis"))));
    k.birak();

    // Something else in the private folder's place: the guard cannot be made (callers fall back).
    GeciciOrtam bozuk;
    ASSERT_TRUE(mirvelta::test::dosya_yaz(beklenen_ozel_klasor(bozuk), "x"));
    TekOrnekKilidi olmaz(KILIT_ADI);
    EXPECT_FALSE(olmaz.al());
    // This state differs from BaskaSurecte, so a caller can tell "cannot be made" from "another
    // instance is running".
    EXPECT_EQ(olmaz.durum(), KilitDurumu::Kurulamadi);
}

TEST(DosyaKilidi, TutulurkenIkincisineVerilmezIcerigiOkunurBagliDosyaIzlenmez) {
    GeciciOrtam ortam;
    const QString yol = ortam.yol(QStringLiteral("program/mirvelta.db.lock"));
    {
        DosyaKilidi ilk(yol);
        ASSERT_TRUE(ilk.al()) << ilk.hata().toStdString();
        EXPECT_EQ(kip(yol), 0600u);
        ASSERT_TRUE(ilk.yaz("40123"));
        // The second text is shorter on purpose: written over "40123" without cutting the file it
        // would leave "42423".
        ASSERT_TRUE(ilk.yaz("4242")); // replaced, not appended
        EXPECT_EQ(mirvelta::test::dosya_oku(yol), QByteArray("4242"));

        DosyaKilidi ikinci(yol);
        EXPECT_FALSE(ikinci.al());
        EXPECT_EQ(ikinci.durum(), KilitDurumu::BaskaSurecte);
        // Only the holder may write, so a refused guard cannot overwrite the content the holder
        // left.
        EXPECT_FALSE(ikinci.yaz("1"));
        EXPECT_EQ(mirvelta::test::dosya_oku(yol), QByteArray("4242"));
        ilk.birak();
        EXPECT_TRUE(ikinci.al());
    }
    // A link planted in the lock file's place is not followed.
    const QString hedef = ortam.yol(QStringLiteral("baska_dosya"));
    ASSERT_TRUE(mirvelta::test::dosya_yaz(hedef, "dokunulmaz"));
    const QString bag = ortam.yol(QStringLiteral("program/bag.lock"));
    // A symbolic link. Following it would lock, and on writing replace, a file that belongs to
    // something else.
    ASSERT_TRUE(QFile::link(hedef, bag));
    DosyaKilidi k(bag);
    EXPECT_FALSE(k.al());
    EXPECT_EQ(k.durum(), KilitDurumu::Kurulamadi);
    EXPECT_FALSE(k.hata().isEmpty());
    EXPECT_EQ(mirvelta::test::dosya_oku(hedef), QByteArray("dokunulmaz"));
    // A folder that does not exist: the system's reason.
    DosyaKilidi yok(ortam.yol(QStringLiteral("yok/x.lock")));
    EXPECT_FALSE(yok.al());
    EXPECT_EQ(yok.hata(), QStringLiteral("No such file or directory"));
}

// --- Memory ---------------------------------------------------------------------------------------------

TEST(BellekYuku, MeminfoTablosu) {
    // The load is the share of memory that is not available, rounded to a whole percent: (16000000
    // - 4000000) / 16000000 gives 75, and 2 of 3 gives 67. MemFree is no substitute for a missing
    // MemAvailable. Input that gives no sensible figure, such as a total of 0 or more available
    // than total, yields -1.
    const struct {
        const char* ad;
        const char* icerik;
        int yuzde;
    } vakalar[] = {
        {"olagan",
         "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\nBuffers: 1 "
         "kB\n",
         75},
        {"yuvarlama_yukari", "MemTotal: 3 kB\nMemAvailable: 1 kB\n", 67},
        {"yuvarlama_asagi", "MemTotal: 3 kB\nMemAvailable: 2 kB\n", 33},
        {"ters_sira", "MemAvailable: 500 kB\nMemTotal: 1000 kB\n", 50},
        {"hepsi_bos", "MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", 0},
        {"hepsi_dolu", "MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 100},
        {"sekme_ve_bosluk", "MemTotal:\t\t2000 kB\r\nMemAvailable:   \t 500 kB\r\n", 75},
        {"kullanilabilir_yok", "MemTotal: 1000 kB\nMemFree: 500 kB\n", -1},
        {"toplam_yok", "MemAvailable: 500 kB\n", -1},
        {"toplam_sifir", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", -1},
        {"kullanilabilir_fazla", "MemTotal: 100 kB\nMemAvailable: 200 kB\n", -1},
        {"sayi_degil", "MemTotal: cok kB\nMemAvailable: az kB\n", -1},
        {"bos", "", -1},
        {"benzer_ad", "MemTotalX: 1000 kB\nMemAvailableY: 10 kB\n", -1},
    };
    for (const auto& v : vakalar) {
        EXPECT_EQ(bellek_yuku_meminfo(QByteArray(v.icerik)), v.yuzde) << v.ad;
    }
    const int gercek = bellek_yuku_yuzde();
    // The lower bound also rules out -1, so the running system's own figures must be readable.
    EXPECT_GE(gercek, 0);
    EXPECT_LE(gercek, 100);
}

// --- Folders --------------------------------------------------------------------------------------------

TEST(OzelGeciciKlasor, GeciciKlasordeYalnizSahibineAcikOlusur) {
    GeciciOrtam ortam;
    EXPECT_EQ(gecici_klasor(), QDir::cleanPath(ortam.gecici()));
    // Under this umask a plain mkdir with 0700 would give 0500, without the owner's write right.
    // The mask belongs to the whole process, so it is put back right after the call.
    const mode_t eski = ::umask(0277); // even a narrow umask gives the full owner mode
    const QString yol = ozel_gecici_klasor();
    ::umask(eski);
    EXPECT_EQ(yol, beklenen_ozel_klasor(ortam));
    EXPECT_TRUE(QFileInfo(yol).isDir());
    EXPECT_EQ(kip(yol), 0700u);
    EXPECT_EQ(ozel_gecici_klasor(), yol) << "the same folder on later calls";
}

TEST(OzelGeciciKlasor, BaskasininGenisletilmisVeyaBagliKlasorReddedilirDokunulmaz) {
    {
        GeciciOrtam ortam;
        const QString yol = beklenen_ozel_klasor(ortam);
        ASSERT_EQ(::mkdir(QFile::encodeName(yol).constData(), 0700), 0);
        // chmod sets the mode exactly, whereas the mode given to mkdir is narrowed by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(yol).constData(), 0755), 0);
        EXPECT_EQ(ozel_gecici_klasor(), QString()) << "widened mode";
        EXPECT_EQ(kip(yol), 0755u) << "left as it is";
        // The sticky bit gives nobody else access, yet the folder is refused: the mode has to be
        // exactly 0700.
        ASSERT_EQ(::chmod(QFile::encodeName(yol).constData(), 01700), 0);
        EXPECT_EQ(ozel_gecici_klasor(), QString()) << "extra mode bits";
    }
    {
        GeciciOrtam ortam;
        const QString hedef = ortam.yol(QStringLiteral("baska_yer"));
        ASSERT_EQ(::mkdir(QFile::encodeName(hedef).constData(), 0700), 0);
        // The target is the user's own folder with mode 0700, so a check that followed the link
        // would accept it.
        ASSERT_TRUE(QFile::link(hedef, beklenen_ozel_klasor(ortam)));
        EXPECT_EQ(ozel_gecici_klasor(), QString()) << "a link to a folder";
    }
    {
        GeciciOrtam ortam;
        ASSERT_TRUE(mirvelta::test::dosya_yaz(beklenen_ozel_klasor(ortam), "x"));
        EXPECT_EQ(ozel_gecici_klasor(), QString()) << "a file";
    }
    // Only root can give a folder to another user, so this case runs only then. The mode stays
    // 0700, which leaves the owner as the sole reason for the refusal.
    if (::geteuid() == 0) {
        GeciciOrtam ortam;
        const QByteArray yol = QFile::encodeName(beklenen_ozel_klasor(ortam));
        ASSERT_EQ(::mkdir(yol.constData(), 0700), 0);
        ASSERT_EQ(::chown(yol.constData(), 65534, 65534), 0);
        EXPECT_EQ(ozel_gecici_klasor(), QString()) << "another owner";
    }
}

// --- Processes ------------------------------------------------------------------------------------------

bool dosyayi_bekle(const QString& yol) {
    // A detached program cannot be waited for, so its output file is polled for up to 10 s.
    QDeadlineTimer son(10000);
    while (!son.hasExpired()) {
        // The shell creates the file before the command writes to it, so existence is not enough
        // and the size is asked. A new QFileInfo in each round avoids a remembered size.
        if (QFileInfo(yol).size() > 0) {
            QThread::msleep(50); // let the writer finish its line
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

TEST(AyrikBaslat, KomutArgumanlariAynenVeCalismaKlasorundeCalisir) {
    GeciciOrtam ortam;
    const QString dizin = ortam.yol(QStringLiteral("calisma dizini"));
    ASSERT_TRUE(QDir().mkpath(dizin));
    const QString arguman = QStringLiteral("a b \"c\" $HOME; rm -rf x `id` ' şğü");
    qint64 pid = 0;
    // After -c and the script text, "sh" fills $0 and the argument under test becomes $1. Quotes,
    // $HOME and backquotes in it come back unchanged only if no other shell reads them on the way.
    ASSERT_TRUE(
        ayrik_baslat(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("pwd > dizin.txt; printf '%s' \"$1\" > cikti.txt"),
                      QStringLiteral("sh"), arguman},
                     dizin, &pid));
    EXPECT_GT(pid, 0);
    ASSERT_TRUE(dosyayi_bekle(QDir(dizin).filePath(QStringLiteral("cikti.txt"))));
    ASSERT_TRUE(dosyayi_bekle(QDir(dizin).filePath(QStringLiteral("dizin.txt"))));
    // printf '%s' adds no newline, so the text is compared without trimming.
    EXPECT_EQ(QString::fromUtf8(dosya_oku(QDir(dizin).filePath(QStringLiteral("cikti.txt")))), arguman);
    // The temporary folder may be reached through a link, so the real path is compared with what
    // pwd printed; trimmed takes off its newline.
    EXPECT_EQ(QString::fromUtf8(dosya_oku(QDir(dizin).filePath(QStringLiteral("dizin.txt")))).trimmed(),
              QFileInfo(dizin).canonicalFilePath());
}

TEST(AyrikBaslat, ProgramYoksaBasarisiz) {
    GeciciOrtam ortam;
    EXPECT_FALSE(ayrik_baslat(QString(), {}));
    EXPECT_FALSE(ayrik_baslat(ortam.yol(QStringLiteral("olmayan_program")), {QStringLiteral("x")}));
}

TEST(AyrikBaslat, BetikKendiKlasorundeSistemKabuguylaCalisir) {
    GeciciOrtam ortam;
    // The folder name holds what a shell would read as its own syntax.
    const QString klasor = ortam.yol(QStringLiteral("Ali & Veli (x86) $HOME; @^"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QString betik = QDir(klasor).filePath(QStringLiteral("guncelle.sh"));
    {
        // The block closes the file, so the script is completely on disk before it is started. It
        // has no #! line and gets no execute right, so it depends on the system shell being given
        // the file.
        QFile f(betik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pwd > yer.txt\n");
    }
    ASSERT_TRUE(betik_baslat(betik));
    const QString yer = QDir(klasor).filePath(QStringLiteral("yer.txt"));
    // The script writes to a relative name, so the file can appear here only if the script's own
    // folder was the working folder.
    ASSERT_TRUE(dosyayi_bekle(yer));
    EXPECT_EQ(QString::fromUtf8(dosya_oku(yer)).trimmed(), QFileInfo(klasor).canonicalFilePath());

    EXPECT_FALSE(betik_baslat(QString()));
    // A relative script path is refused, not resolved against the current folder.
    EXPECT_FALSE(betik_baslat(QStringLiteral("goreli/guncelle.sh")));
}

// --- Screen, identity ------------------------------------------------------------------------------------

TEST(PlatformDiger, EkransizUygulamadaVarsayilanlarMakineKimligiKararli) {
    // This test binary runs a QCoreApplication: no screen to ask.
    EXPECT_EQ(masaustu_calisma_alani(), QRect());
    EXPECT_EQ(ekran_dpi(), 96.0);

    const QString kimlik = makine_kimligi();
    // The identity must not change between calls.
    EXPECT_EQ(makine_kimligi(), kimlik);
    const bool okunabilir = !dosya_oku(QStringLiteral("/etc/machine-id")).trimmed().isEmpty() ||
                            !dosya_oku(QStringLiteral("/var/lib/dbus/machine-id")).trimmed().isEmpty();
    // Some systems, such as containers, have neither file. An empty identity is accepted there,
    // but not where one of the two can be read.
    if (okunabilir) {
        EXPECT_FALSE(kimlik.isEmpty());
    }

    QString neden;
    EXPECT_FALSE(word_otomasyonu_var(&neden));
    EXPECT_FALSE(neden.isEmpty());
}

} // namespace

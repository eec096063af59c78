// The Windows side of the platform layer that is pure text and numbers: command lines, process flags,
// the private folder's security rules. Built and run on every system.
#include "core/platform/platform.h"

#include "support/qt_yazdir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mirvelta::platform;

namespace {

// The C runtime's reading of a command line (CommandLineToArgvW), for the arguments we produce.
QStringList windows_satirini_oku(const QString& satir) {
    QStringList sonuc;
    qsizetype i = 0;
    const qsizetype n = satir.size();
    // The program name: up to the closing quote, or to white space; no escapes.
    QString program;
    if (i < n && satir.at(i) == QLatin1Char('"')) {
        ++i;
        while (i < n && satir.at(i) != QLatin1Char('"')) {
            program += satir.at(i++);
        }
        ++i;
    } else {
        while (i < n && satir.at(i) != QLatin1Char(' ') && satir.at(i) != QLatin1Char('\t')) {
            program += satir.at(i++);
        }
    }
    sonuc.append(program);
    while (true) {
        while (i < n && (satir.at(i) == QLatin1Char(' ') || satir.at(i) == QLatin1Char('\t'))) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        QString arg;
        bool tirnakta = false;
        while (i < n) {
            const QChar c = satir.at(i);
            if (!tirnakta && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
                break;
            }
            if (c == QLatin1Char('\\')) {
                qsizetype ters = 0;
                while (i < n && satir.at(i) == QLatin1Char('\\')) {
                    ++ters;
                    ++i;
                }
                if (i < n && satir.at(i) == QLatin1Char('"')) {
                    arg += QString(ters / 2, QLatin1Char('\\'));
                    if (ters % 2 == 1) {
                        arg += QLatin1Char('"');
                        ++i;
                    }
                } else {
                    arg += QString(ters, QLatin1Char('\\'));
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                tirnakta = !tirnakta;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        sonuc.append(arg);
    }
    return sonuc;
}

} // namespace

TEST(WindowsKomutSatiri, ArgumanlarAynenGeriOkunur) {
    const QString soffice = QStringLiteral("C:\\Program Files\\LibreOffice\\program\\soffice.exe");
    EXPECT_EQ(
        windows_komut_satiri(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                       QStringLiteral("pdf"), QStringLiteral("C:\\Users\\Ali Veli\\a.docx")}),
        QStringLiteral("\"C:\\Program Files\\LibreOffice\\program\\soffice.exe\" --headless --convert-to pdf "
                       "\"C:\\Users\\Ali Veli\\a.docx\""));
    EXPECT_EQ(windows_komut_satiri(QStringLiteral("cmd.exe"), {QString(), QStringLiteral("C:\\a\\b")}),
              QStringLiteral("\"cmd.exe\" \"\" C:\\a\\b"));

    const QStringList zor = {
        QString(),
        QStringLiteral("düz"),
        QStringLiteral("iki kelime"),
        QStringLiteral("a\"b"),
        QStringLiteral("a\\\"b"),
        QStringLiteral("C:\\klasor bosluklu\\"),
        QStringLiteral("C:\\klasor\\"),
        QStringLiteral("\\\\sunucu\\pay\\"),
        QStringLiteral("\"tamamen tırnakta\""),
        QStringLiteral("sekme\tve\nsatir"),
        QStringLiteral("& | < > ^ % !"),
        QStringLiteral("\\\\\\\" "),
    };
    for (const QString& a : zor) {
        const QString satir =
            windows_komut_satiri(soffice, {QStringLiteral("--x"), a, QStringLiteral("son")});
        EXPECT_EQ(windows_satirini_oku(satir),
                  (QStringList{soffice, QStringLiteral("--x"), a, QStringLiteral("son")}))
            << satir.toStdString();
    }
}

// --- The batch file line -----------------------------------------------------------------------------

namespace {

// How cmd.exe reads the line it is started with, following the rules "cmd /?" gives, as far as the
// lines built here go.
struct CmdOkumasi {
    bool gecerli = false;
    QStringList anahtarlar;   // the switches before /c, lower case
    QString program;          // the first word of the command after /c, its quotes removed
    QString kalan;            // what follows that word
    bool acikta_ozel = false; // & | < > ( ) ^ outside quotes, or a leading @: cmd's own syntax
    bool genisletme = false;  // % or !: expanded by cmd even inside quotes
};

bool ozel_karakter(QChar c) {
    return QStringLiteral("&|<>()@^").contains(c);
}

CmdOkumasi cmd_okur(const QString& satir) {
    CmdOkumasi o;
    const qsizetype n = satir.size();
    // cmd's own name.
    qsizetype i = satir.startsWith(QLatin1Char('"')) ? satir.indexOf(QLatin1Char('"'), 1) + 1
                                                     : satir.indexOf(QLatin1Char(' '));
    if (i <= 0) {
        return o;
    }
    // The switches up to /c.
    for (;;) {
        while (i < n && satir.at(i) == QLatin1Char(' ')) {
            ++i;
        }
        if (i >= n || satir.at(i) != QLatin1Char('/')) {
            return o;
        }
        qsizetype son = satir.indexOf(QLatin1Char(' '), i);
        if (son < 0) {
            son = n;
        }
        const QString anahtar = satir.mid(i, son - i).toLower();
        i = son;
        if (anahtar == QLatin1String("/c")) {
            break;
        }
        o.anahtarlar.append(anahtar);
    }
    while (i < n && satir.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    QString komut = satir.mid(i);
    // Quotes are kept only without /s, with exactly two of them around a name that holds white space
    // and none of the special characters; otherwise a leading quote and the last quote are dropped.
    bool koru = false;
    if (!o.anahtarlar.contains(QLatin1String("/s")) && komut.count(QLatin1Char('"')) == 2) {
        const qsizetype a = komut.indexOf(QLatin1Char('"'));
        const QString ic = komut.mid(a + 1, komut.lastIndexOf(QLatin1Char('"')) - a - 1);
        koru = ic.contains(QLatin1Char(' ')) && std::none_of(ic.begin(), ic.end(), ozel_karakter);
    }
    if (!koru && komut.startsWith(QLatin1Char('"'))) {
        const qsizetype son = komut.lastIndexOf(QLatin1Char('"'));
        komut = komut.mid(1, son - 1) + komut.mid(son + 1);
    }
    // The command itself: quotes toggle, white space outside them ends the first word.
    bool tirnakta = false;
    bool ilk_kelime = true;
    for (qsizetype j = 0; j < komut.size(); ++j) {
        const QChar c = komut.at(j);
        if (c == QLatin1Char('%') || c == QLatin1Char('!')) {
            o.genisletme = true;
        }
        if (c == QLatin1Char('"')) {
            tirnakta = !tirnakta;
            if (ilk_kelime) {
                continue;
            }
        } else if (!tirnakta && ozel_karakter(c) && (c != QLatin1Char('@') || j == 0)) {
            o.acikta_ozel = true;
        } else if (!tirnakta && c == QLatin1Char(' ') && ilk_kelime) {
            ilk_kelime = false;
            continue;
        }
        (ilk_kelime ? o.program : o.kalan) += c;
    }
    o.gecerli = true;
    return o;
}

const QString CMD = QStringLiteral("C:\\Windows\\System32\\cmd.exe");

} // namespace

TEST(CmdBetikSatiri, YolCmdKurallarindaTekParcaKalir) {
    EXPECT_EQ(
        cmd_betik_satiri(CMD, QStringLiteral("C:\\Users\\Ali & Veli\\AppData\\Local\\Temp\\guncelle.bat")),
        QStringLiteral("\"C:\\Windows\\System32\\cmd.exe\" /d /s /c "
                       "\"\"C:\\Users\\Ali & Veli\\AppData\\Local\\Temp\\guncelle.bat\"\""));

    const QStringList yollar = {
        QStringLiteral("C:\\Users\\Ali & Veli\\AppData\\Local\\Temp\\guncelle.bat"),
        QStringLiteral("C:\\Program Files (x86)\\Mirvelta\\guncelle.bat"),
        QStringLiteral("C:\\Users\\a@b^c\\(yedek)\\g.bat"),
        QStringLiteral("C:\\Kullanıcılar\\Şükrü Öztürk\\Masaüstü\\g.bat"),
        QStringLiteral("C:\\düz\\g.bat"),
        QStringLiteral("\\\\sunucu\\pay\\Ali & Veli\\g.bat"),
        QStringLiteral("C:\\a  b\\ c \\g.bat"),
        QStringLiteral("D:\\<>|\\g.bat"),
    };
    for (const QString& yol : yollar) {
        const QString satir = cmd_betik_satiri(CMD, yol);
        const CmdOkumasi o = cmd_okur(satir);
        ASSERT_TRUE(o.gecerli) << satir.toStdString();
        EXPECT_EQ(o.anahtarlar, (QStringList{QStringLiteral("/d"), QStringLiteral("/s")}));
        EXPECT_EQ(o.program, yol) << satir.toStdString();
        EXPECT_TRUE(o.kalan.isEmpty()) << satir.toStdString();
        EXPECT_FALSE(o.acikta_ozel) << satir.toStdString();
        EXPECT_FALSE(o.genisletme) << satir.toStdString();
    }

    // Forward slashes become the system's own.
    EXPECT_EQ(cmd_okur(cmd_betik_satiri(CMD, QStringLiteral("C:/Users/Ali & Veli/g.bat"))).program,
              QStringLiteral("C:\\Users\\Ali & Veli\\g.bat"));
}

TEST(CmdBetikSatiri, DuzArgumanSatiriCmddeBolunur) {
    // The reading above is the one that splits the line of an ordinary argument list: cmd takes the
    // quotes off and runs "C:\Users\Ali" and then "Veli\...".
    const QString yol = QStringLiteral("C:\\Users\\Ali & Veli\\guncelle.bat");
    const CmdOkumasi eski = cmd_okur(windows_komut_satiri(CMD, {QStringLiteral("/c"), yol}));
    ASSERT_TRUE(eski.gecerli);
    EXPECT_EQ(eski.program, QStringLiteral("C:\\Users\\Ali"));
    EXPECT_TRUE(eski.acikta_ozel);
    // A plain path with spaces keeps its quotes under the same rules.
    const CmdOkumasi duz =
        cmd_okur(windows_komut_satiri(CMD, {QStringLiteral("/c"), QStringLiteral("C:\\Ali Veli\\g.bat")}));
    EXPECT_EQ(duz.program, QStringLiteral("C:\\Ali Veli\\g.bat"));
}

TEST(CmdBetikSatiri, CmdinGenislettigiYadaOkuyamadigiYollarReddedilir) {
    for (const char* yol :
         {"", "guncelle.bat", "Temp\\guncelle.bat", "C:guncelle.bat", "\\guncelle.bat", "@C:\\g.bat",
          "C:\\Users\\%USERNAME%\\g.bat", "C:\\Users\\yüzde%\\g.bat", "C:\\a!b!\\g.bat", "C:\\a\"b\\g.bat",
          "C:\\a\nb\\g.bat", "C:\\a\tb\\g.bat", "C:\\a\rb\\g.bat"}) {
        EXPECT_TRUE(cmd_betik_satiri(CMD, QString::fromUtf8(yol)).isEmpty()) << yol;
    }
    EXPECT_TRUE(cmd_betik_satiri(QString(), QStringLiteral("C:\\g.bat")).isEmpty());
    EXPECT_TRUE(cmd_betik_satiri(QStringLiteral("C:\\a\"b\\cmd.exe"), QStringLiteral("C:\\g.bat")).isEmpty());
}

// --- Process flags -------------------------------------------------------------------------------------

TEST(WindowsSurecBayraklari, PenceresizKonsolAyrikSurecOlmadan) {
    const quint32 b = windows_surec_bayraklari();
    EXPECT_NE(b & SUREC_PENCERESIZ_KONSOL, 0u);
    // Either of these makes Windows ignore CREATE_NO_WINDOW, and a console program shows its window.
    EXPECT_EQ(b & SUREC_AYRIK_KONSOLSUZ, 0u);
    EXPECT_EQ(b & SUREC_YENI_KONSOL, 0u);
    // The handle list that keeps the child to its null-device handles rides on the extended form.
    EXPECT_NE(b & SUREC_GENIS_BASLANGIC, 0u);
    EXPECT_EQ(b & ~(SUREC_PENCERESIZ_KONSOL | SUREC_GENIS_BASLANGIC), 0u);
}

// --- The private folder's security ---------------------------------------------------------------------

TEST(OzelKlasorGuvenligi, YalnizKullaniciYazabilirse) {
    using T = ErisimGirdisi::Tur;
    const QString ben = QStringLiteral("S-1-5-21-100-200-300-1001");
    const QString baskasi = QStringLiteral("S-1-5-21-100-200-300-1002");
    const QString sistem = QStringLiteral("S-1-5-18");
    const QString yoneticiler = QStringLiteral("S-1-5-32-544");
    const QString herkes = QStringLiteral("S-1-1-0");
    const QString kullanicilar = QStringLiteral("S-1-5-32-545");
    constexpr quint32 TAM = 0x001F01FF;          // FILE_ALL_ACCESS
    constexpr quint32 OKU_CALISTIR = 0x001200A9; // read and execute
    constexpr quint32 DOSYA_EKLE = 0x00000002;
    constexpr quint32 GENEL_YAZ = 0x40000000;
    constexpr quint32 GENEL_TUM = 0x10000000;
    constexpr quint32 IZIN_DEGISTIR = 0x00040000; // WRITE_DAC
    constexpr quint32 SIL = 0x00010000;

    struct Durum {
        const char* ad;
        QString sahip;
        bool liste_var;
        QList<ErisimGirdisi> girdiler;
        bool uygun;
    };
    const QList<Durum> durumlar = {
        {"kendi yaptigimiz", ben, true, {{T::Izin, ben, TAM, false}}, true},
        {"kullanici gecici klasorunden devralinan",
         ben,
         true,
         {{T::Izin, sistem, TAM, false}, {T::Izin, yoneticiler, TAM, false}, {T::Izin, ben, TAM, false}},
         true},
        {"herkes yalniz okur",
         ben,
         true,
         {{T::Izin, ben, TAM, false}, {T::Izin, herkes, OKU_CALISTIR, false}},
         true},
        {"ret yalniz daraltir", ben, true, {{T::Ret, herkes, TAM, false}, {T::Izin, ben, TAM, false}}, true},
        {"icindekiler yaraticinin",
         ben,
         true,
         {{T::Izin, ben, TAM, false}, {T::Izin, QStringLiteral("S-1-3-0"), GENEL_TUM, true}},
         true},
        {"SID buyuk kucuk harf",
         QStringLiteral("s-1-5-21-100-200-300-1001"),
         true,
         {{T::Izin, QStringLiteral("s-1-5-18"), TAM, false}},
         true},
        {"bos liste: kimse giremez", ben, true, {}, true},

        {"baskasinin klasoru", baskasi, true, {{T::Izin, ben, TAM, false}}, false},
        {"yoneticilerin klasoru", yoneticiler, true, {{T::Izin, ben, TAM, false}}, false},
        {"sahipsiz", QString(), true, {{T::Izin, ben, TAM, false}}, false},
        {"erisim listesi yok: herkes girer", ben, false, {}, false},
        {"kullanicilar dosya ekler",
         ben,
         true,
         {{T::Izin, ben, TAM, false}, {T::Izin, kullanicilar, DOSYA_EKLE, false}},
         false},
        {"icine yapilanlara herkes yazar", ben, true, {{T::Izin, herkes, GENEL_YAZ, true}}, false},
        {"baskasi izinleri degistirir", ben, true, {{T::Izin, baskasi, IZIN_DEGISTIR, false}}, false},
        {"baskasi siler", ben, true, {{T::Izin, baskasi, SIL, false}}, false},
        {"okunmayan turde yazma", ben, true, {{T::Diger, QString(), TAM, false}}, false},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(ozel_klasor_guvenligi_uygun(d.sahip, ben, d.liste_var, d.girdiler), d.uygun) << d.ad;
    }
    EXPECT_FALSE(ozel_klasor_guvenligi_uygun(QString(), QString(), true, {}));
}

/*
 * Checks the start-up test for required libraries: kutuphane_kontrol runs a list of probes and, if
 * some fail, shows one message naming them and ends the process with status 1. kontrol_et passes
 * recorders in place of the message box and the exit, so the outcome can be read from a Kayit.
 * HataAkisiKaydi shows that successful probes print nothing, and one test forks to observe the
 * real exit.
 */
#include "core/kutuphane_kontrol.h"

#include "support/qt_yazdir.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirvelta;

namespace {

// Everything written to the process's stderr (Qt messages and C libraries alike) while it lives.
class HataAkisiKaydi {
public:
    HataAkisiKaydi() {
        dosya_.open();
        // Text already buffered belongs to the old stream, so it is flushed before the descriptor
        // is switched. Working on the descriptor also catches libraries that bypass Qt's message
        // handler.
        std::fflush(stderr);
        eski_ = ::dup(STDERR_FILENO);
        ::dup2(dosya_.handle(), STDERR_FILENO);
    }
    ~HataAkisiKaydi() { bitir(); }
    // Restores stderr and returns what was caught. It may be called repeatedly: eski_ becomes -1
    // after the first call, so the destructor's call then does nothing.
    QByteArray bitir() {
        if (eski_ >= 0) {
            // This flush has to come while stderr still points at the file, or the last buffered
            // text would go to the real stream and be missed.
            std::fflush(stderr);
            ::dup2(eski_, STDERR_FILENO);
            ::close(eski_);
            eski_ = -1;
            // The duplicated descriptor shares the file offset, which stands behind the last text
            // written, so reading has to start again from 0.
            dosya_.seek(0);
            yazilan_ = dosya_.readAll();
        }
        return yazilan_;
    }

private:
    QTemporaryFile dosya_;
    int eski_ = -1;
    QByteArray yazilan_;
};

struct Kayit {
    int gosterim = 0;
    QString baslik;
    QString mesaj;
    QList<int> cikislar;
};

bool kontrol_et(const QList<KutuphaneSinamasi>& sinamalar, Kayit& k) {
    return kutuphane_kontrol(
        sinamalar,
        [&](const QString& b, const QString& m) {
            ++k.gosterim;
            k.baslik = b;
            // The recorders simply return, so unlike in a real run the check carries on and its
            // false result can be tested.
            k.mesaj = m;
        },
        [&](int durum) { k.cikislar.append(durum); });
}

auto var = [] { return true; };
auto yok = [] { return false; };

TEST(KutuphaneKontrol, TarihSeciciVePdfEksikseIkisiSiraylaListelenirDurum1) {
    Kayit k;
    const QList<KutuphaneSinamasi> sinamalar = {
        {fernet_kutuphanesi_adi(), var},
        {tarih_secici_adi(), yok},
        {word_kutuphaneleri_adi(), var},
        {pdf_metin_kutuphanesi_adi(), yok},
    };
    EXPECT_FALSE(kontrol_et(sinamalar, k));
    EXPECT_EQ(k.gosterim, 1);
    EXPECT_EQ(k.baslik, QStringLiteral("Eksik Kütüphane"));
    EXPECT_EQ(k.mesaj, QStringLiteral("Aşağıdaki kütüphaneler eksik, program çalışamaz:\n"
                                      "\n"
                                      "Tarih seçici (Qt Widgets)\n"
                                      "PDF metin okuyucu (poppler-cpp)\n"
                                      "\n"
                                      "Lütfen bu kütüphaneleri kurup programı yeniden başlatın."));
    EXPECT_EQ(k.cikislar, QList<int>{1});
}

TEST(KutuphaneKontrol, StandartSiraVeEksiklerinSirasi) {
    // The argument serves as the date picker's probe; the other three entries bring their own.
    const QList<KutuphaneSinamasi> s = standart_sinamalar(yok);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s.at(0).ad, fernet_kutuphanesi_adi());
    EXPECT_EQ(s.at(1).ad, tarih_secici_adi());
    EXPECT_EQ(s.at(2).ad, word_kutuphaneleri_adi());
    EXPECT_EQ(s.at(3).ad, pdf_metin_kutuphanesi_adi());

    // With the real probes of this build, only the failing date picker is listed.
    Kayit k;
    EXPECT_FALSE(kontrol_et(s, k));
    EXPECT_EQ(k.mesaj, eksik_kutuphane_mesaji({tarih_secici_adi()}));
    EXPECT_EQ(k.cikislar, QList<int>{1});

    // Every component missing; a probe that throws or is empty counts as missing.
    const QList<KutuphaneSinamasi> hepsi_eksik = {
        {QStringLiteral("A"), yok},
        {QStringLiteral("B"), []() -> bool { throw std::runtime_error("yüklenemedi"); }},
        {QStringLiteral("C"), {}},
        {QStringLiteral("D"), yok},
    };
    EXPECT_EQ(eksik_kutuphaneler(hepsi_eksik), (QStringList{"A", "B", "C", "D"}));
    // Only failing entries are returned, under their names.
    EXPECT_EQ(eksik_kutuphaneler({{QStringLiteral("A"), var}, {QStringLiteral("B"), yok}}), QStringList{"B"});
}

TEST(KutuphaneKontrol, HepsiVarsaHicbirSeyGosterilmezYazilmaz) {
    Kayit k;
    HataAkisiKaydi konsol;
    EXPECT_TRUE(kontrol_et(standart_sinamalar(var), k));
    EXPECT_EQ(konsol.bitir(), QByteArray());
    EXPECT_EQ(k.gosterim, 0);
    EXPECT_TRUE(k.cikislar.isEmpty());
}

TEST(KutuphaneKontrol, GercekSinamalarCalisirVeSessizdir) {
    HataAkisiKaydi konsol;
    EXPECT_TRUE(fernet_sinamasi());
    EXPECT_TRUE(word_kutuphaneleri_sinamasi());
    EXPECT_TRUE(pdf_metin_sinamasi());
    EXPECT_EQ(konsol.bitir(), QByteArray());
}

TEST(KutuphaneKontrol, VarsayilanBitisSureciDurum1IleSonlandirir) {
    // In a child process: the default end of the process, not an injected one.
    std::fflush(stdout);
    std::fflush(stderr);
    // Both streams are flushed before the fork. The child gets a copy of the buffers, and text
    // left in them could be printed twice.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // No exit function is passed, so the default one has to end the child. Status 42 would
        // reveal that the call returned instead.
        kutuphane_kontrol({{QStringLiteral("A"), yok}}, [](const QString&, const QString&) {});
        ::_exit(42); // not reached when the check ends the process
    }
    int durum = 0;
    ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
    ASSERT_TRUE(WIFEXITED(durum));
    EXPECT_EQ(WEXITSTATUS(durum), 1);
}

} // namespace

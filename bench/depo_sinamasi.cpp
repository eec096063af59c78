/*
 * Fills a case store with random but plausible office data and checks that saved data survives a
 * killed process. One generator, seeded by the caller, is passed by reference through the record
 * builders, so each draw shifts the data that follows it. The kill test has two sides that talk
 * over the child's standard output: cocuk writes records and reports its saves, and oldur starts
 * it, kills it and opens the same database to compare. The label of a round ties both sides
 * together, since the child stores it as the investigation number and the parent queries by it.
 */
#include "depo_sinamasi.h"

#include "core/araclar/kurulum.h"
#include "core/veritabani/dbmanager.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

namespace mirvelta::depo_sinamasi {

namespace {

// The builders below index these lists with fixed moduli (16 names, 16 surnames, 6 offences, 4
// dispute types), so a list and its modulus must change together.
const char* const ADLAR[] = {"Ayşe",   "Mehmet", "Fatma", "Ali",    "Zeynep", "Mustafa", "Emine", "Hüseyin",
                             "Hatice", "İsmail", "Şükrü", "Gülşen", "Çağrı",  "Özge",    "Ümit",  "Ilgaz"};
const char* const SOYADLAR[] = {"Yılmaz", "Kaya",  "Demir", "Şahin", "Çelik", "Yıldız", "Öztürk", "Aydın",
                                "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara",   "Koç",    "Kurt"};
const char* const SUCLAR[] = {"Kasten yaralama",
                              "Hakaret",
                              "Tehdit",
                              "Mala zarar verme",
                              "Güveni kötüye kullanma",
                              "Konut dokunulmazlığını ihlal"};
const char* const TURLER[] = {"İşçi işveren uyuşmazlıkları", "Tüketici uyuşmazlıkları", "Kira uyuşmazlıkları",
                              "Ticari uyuşmazlıklar"};
const char* const SONUCLAR_UZL[] = {"Uzlaşma Sağlandı", "Uzlaşma Sağlanmadı", ""};
const char* const SONUCLAR_ARB[] = {"Anlaşma", "Anlaşamama", "Kısmi Anlaşma", ""};

QString s(const char* p) {
    return QString::fromUtf8(p);
}

// Days stop at 28 so that every month gives a valid date; years run from 2023 to 2025. Draws of
// 30, 14 and 4 give "03.03.2024".
QString tarih(std::mt19937& r) {
    return QStringLiteral("%1.%2.%3")
        .arg(1 + r() % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + r() % 12, 2, 10, QLatin1Char('0'))
        .arg(2023 + r() % 3);
}

// The numbers come from the caller and the rest is drawn from r, so two calls with the same
// numbers still give different dates and subjects. For mediation the docket number stays empty,
// otherwise i = 4 gives "2024/1004".
DosyaKaydi kayit(int i, const QString& sorusturma, const QString& uzlastirma, bool arabuluculuk,
                 std::mt19937& r) {
    DosyaKaydi d;
    d.sorusturma_no = sorusturma;
    d.uzlastirma_no = uzlastirma;
    d.esas_no = arabuluculuk ? QString() : QStringLiteral("%1/%2").arg(2024).arg(1000 + i);
    d.bassavcilik = arabuluculuk ? QStringLiteral("İstanbul Arabuluculuk Bürosu")
                                 : QStringLiteral("Ankara Cumhuriyet Başsavcılığı");
    d.suc = arabuluculuk ? s(TURLER[r() % 4]) : s(SUCLAR[r() % 6]);
    d.konu = QStringLiteral("Taraflar arasındaki uyuşmazlığın giderilmesi, dosya %1").arg(i);
    d.gorevlendirme_tarihi = tarih(r);
    d.dosya_turu = arabuluculuk ? QStringLiteral("Arabuluculuk") : QStringLiteral("Uzlaştırma");
    d.arabulucu_turu = arabuluculuk ? s(TURLER[r() % 4]) : QString();
    d.basvuru_tarihi = arabuluculuk ? tarih(r) : QString();
    return d;
}

TarafKaydi taraf(int i, int j, std::mt19937& r) {
    TarafKaydi t;
    t.tur = j == 0 ? QStringLiteral("Müşteki") : QStringLiteral("Şüpheli");
    t.ad_soyad = s(ADLAR[r() % 16]) + QLatin1Char(' ') + s(SOYADLAR[r() % 16]);
    // With j below 7 the numbers never collide between files: i = 2, j = 1 gives 10000000015 and i
    // = 3 starts at 10000000021. The 64-bit arithmetic is needed because the base does not fit an
    // int.
    t.tckn = QStringLiteral("%1").arg(10000000000LL + static_cast<qint64>(i) * 7 + j);
    t.baba = s(ADLAR[r() % 16]);
    t.anne = s(ADLAR[r() % 16]);
    t.dogum = tarih(r);
    t.adres =
        QStringLiteral("Atatürk Mah. %1. Sok. No:%2 Çankaya/Ankara").arg(1 + r() % 90).arg(1 + r() % 40);
    t.telefon = QStringLiteral("0532 %1 %2 %3").arg(100 + r() % 900).arg(10 + r() % 90).arg(10 + r() % 90);
    t.vekil = j == 0 ? QStringLiteral("Av. ") + s(ADLAR[r() % 16]) + QLatin1Char(' ') + s(SOYADLAR[r() % 16])
                     : QString();
    return t;
}

} // namespace

void ofis_doldur(DBManager& d, int dosya, std::uint32_t tohum) {
    std::mt19937 r(tohum);
    for (int i = 0; i < dosya; ++i) {
        // Odd files are mediation, even ones are conciliation; only the even ones get a meeting
        // and an expense below.
        const bool arb = i % 2 == 1;
        const qint64 id = d.dosya_ekle(
            kayit(i, QStringLiteral("%1/%2").arg(2024).arg(i), QStringLiteral("%1").arg(i), arb, r));
        for (int j = 0; j < 3; ++j) {
            d.taraf_ekle(id, taraf(i, j, r));
        }
        for (int j = 0; j < 2; ++j) {
            d.not_ekle(id, tarih(r),
                       QStringLiteral("Taraflarla telefonda görüşüldü, belgeler bekleniyor (%1).").arg(j),
                       j == 0 ? tarih(r) : QString());
        }
        if (i % 2 == 0) {
            d.toplanti_ekle(
                id, tarih(r),
                QStringLiteral("%1:%2").arg(9 + r() % 8).arg((r() % 4) * 15, 2, 10, QLatin1Char('0')),
                QStringLiteral("Müşteki, Şüpheli"));
            d.masraf_ekle(id, QStringLiteral("Posta gideri"), 45.5 + static_cast<double>(r() % 100));
        }
        // About one file in three is closed, in both modes.
        if (r() % 3 == 0) {
            // The two arrays differ in length, so the conditional yields a plain pointer and the
            // length is lost. n carries it and must match the array chosen.
            const auto& sonuclar = arb ? SONUCLAR_ARB : SONUCLAR_UZL;
            const int n = arb ? 4 : 3;
            // Built again with the same numbers but fresh draws, so the update also carries a new
            // subject and new dates.
            DosyaKaydi k =
                kayit(i, QStringLiteral("%1/%2").arg(2024).arg(i), QStringLiteral("%1").arg(i), arb, r);
            k.kapanma_tarihi = tarih(r);
            k.sonuc = s(sonuclar[r() % n]);
            d.dosya_guncelle(id, k);
            d.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
            d.dosya_sure_ucret_guncelle(id, 0, 0, QStringLiteral("%1,00 TL").arg(1000 + r() % 9000),
                                        r() % 2 ? QStringLiteral("Ödendi") : QStringLiteral("Bekliyor"));
        }
    }
}

int cocuk(const QString& etiket) {
    DBManager d;
    // Output to a pipe is buffered, and SIGKILL discards what the process still holds, so each
    // line is flushed at once. The parent starts its random wait only after seeing this one.
    std::printf("H\n");
    std::fflush(stdout);
    // Seeding from the label gives each round its own data.
    std::mt19937 r(static_cast<std::uint32_t>(std::hash<std::string>{}(etiket.toStdString())));
    for (int j = 1; j < 1'000'000; ++j) {
        DosyaKaydi k = kayit(j, etiket, QString::number(j), j % 2 == 1, r);
        const qint64 id = d.dosya_ekle(k);
        if (j % 3 == 0) {
            d.taraf_ekle(id, taraf(j, 0, r));
        }
        // The "K" line is a promise that the parent checks, so it is printed only after force_save
        // has reported success. After a failed save nothing is printed, and the next successful
        // one covers the earlier numbers.
        if (j % 5 == 0 && d.force_save()) {
            std::printf("K %d\n", j);
            std::fflush(stdout);
        }
    }
    return 0;
}

Sonuc oldur(const QString& klasor, int tur, std::uint32_t tohum,
            const std::function<std::pair<QString, QStringList>(const QString& etiket)>& baslat) {
    Sonuc sonuc;
    std::mt19937 r(tohum);
    const KurulumDegerleri kurulum = kurulum_yukle(klasor);
    for (int t = 0; t < tur; ++t) {
        // Counted before anything can fail, so tur minus basarili is the number of failed rounds.
        ++sonuc.tur;
        const QString etiket = QStringLiteral("OLDURME-%1").arg(t);
        const auto [program, argumanlar] = baslat(etiket);
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("MIRVELTA_BASE_DIR"), klasor);
        p.setProcessEnvironment(ortam);
        // Keeps error output out of the stream that is searched for "H" and "K" lines.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, argumanlar);
        QByteArray cikti;
        // Wait until the child has loaded the store, then a random time while it writes and saves.
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Ends on the "H" line, after 120 seconds or when the child has stopped. Output is
        // collected in cikti, so a line split over two reads is still found.
        while (!cikti.contains("H\n") && std::chrono::steady_clock::now() < son &&
               p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(100);
            cikti += p.readAllStandardOutput();
        }
        if (!cikti.contains("H\n")) {
            sonuc.hatalar << QStringLiteral("%1: çocuk süreç başlamadı").arg(etiket);
            p.kill();
            p.waitForFinished(-1);
            continue;
        }
        // From 20 to 419 ms, so that kills fall at different points of the child's work.
        const auto bekleme = std::chrono::milliseconds(20 + r() % 400);
        sonuc.en_cok_gecikme_ms = std::max<qint64>(sonuc.en_cok_gecikme_ms, bekleme.count());
        const auto oldurme = std::chrono::steady_clock::now() + bekleme;
        // Short reads keep the pipe drained, so the child does not block on output, and keep the
        // kill close to the chosen moment.
        while (std::chrono::steady_clock::now() < oldurme) {
            p.waitForReadyRead(5);
            cikti += p.readAllStandardOutput();
        }
        p.kill(); // SIGKILL
        // The child must be gone before its database is opened below.
        p.waitForFinished(-1);
        // Lines still in the pipe when the child died are promises too and have to be counted.
        cikti += p.readAllStandardOutput();

        // Stays 0 when the child was killed before its first reported save; the round then only
        // requires that the database opens. "K 5" followed by "K 10" gives 10.
        int son_k = 0;
        for (const QByteArray& satir : cikti.split('\n')) {
            if (satir.startsWith("K ")) {
                son_k = std::max(son_k, satir.mid(2).toInt());
            }
        }
        DBSecenekleri secenek;
        secenek.kurulum = kurulum;
        // Lives for one round only, so the database is closed again before the next child starts.
        DBManager d(QDir(klasor).filePath(QStringLiteral("mirvelta.db")), secenek);
        if (d.durum() != DepoDurumu::Acik || d.dosya_okunamadi()) {
            sonuc.hatalar << QStringLiteral("%1: dosya okunamadı").arg(etiket);
            continue;
        }
        std::set<int> var;
        for (const QVariantList& satir :
             d.sorgula(QStringLiteral("SELECT uzlastirma_no FROM dosyalar WHERE sorusturma_no = ?"), {etiket})
                 .satirlar) {
            var.insert(satir.value(0).toInt());
        }
        bool tamam = true;
        // Only numbers up to the last report are required. With son_k = 10, a file holding 1 to 15
        // passes, because a save may finish just before its line is printed. The first gap ends
        // the check, giving one message per round.
        for (int j = 1; j <= son_k; ++j) {
            if (var.count(j) == 0) {
                sonuc.hatalar << QStringLiteral("%1: kaydedildiği bildirilen %2. dosya yok (son K %3)")
                                     .arg(etiket)
                                     .arg(j)
                                     .arg(son_k);
                tamam = false;
                break;
            }
        }
        if (tamam) {
            ++sonuc.basarili;
        }
    }
    return sonuc;
}

} // namespace mirvelta::depo_sinamasi

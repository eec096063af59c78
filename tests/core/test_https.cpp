/*
 * Runs https_istegi against a local TLS server and checks what the returned HttpsYaniti says about
 * redirects, secrets, server text, time and size. The fixture's own CA signs the server's
 * certificate and is written to a temporary file, which every request built by istek names as its
 * CA. A test registers a handler for a path, sends a request to it, and then compares the reply,
 * in the redirect test together with the requests the server recorded.
 */
#include "core/araclar/https.h"
#include "peers/https_sunucusu.h"
#include "support/gecici_klasor.h"
#include "support/tepe_bellek.h"

#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace mirvelta;
using mirvelta::test::GeciciOrtam;
using mirvelta::test::HttpIstegi;
using mirvelta::test::HttpYaniti;
using mirvelta::test::TestCA;
using mirvelta::test::TestHttpsSunucusu;

namespace {

class HttpsSunucusu : public ::testing::Test {
protected:
    void SetUp() override {
        // The CA file must exist before a request names it. A failed ASSERT in SetUp keeps the
        // test body from running, so no test goes on with a missing CA or a server without a port.
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ortam.yol(QStringLiteral("ca.pem"))));
        ASSERT_NE(sunucu.port(), 0);
    }
    HttpsIstegi istek(const QString& yol) const {
        HttpsIstegi i;
        i.url = sunucu.adres() + yol;
        i.ca_dosyasi = ortam.yol(QStringLiteral("ca.pem"));
        // These limits are generous for a local server. The trickle test replaces both with its
        // own, because there the limit is what is being measured.
        i.bekleme_suresi = std::chrono::milliseconds(5'000);
        i.toplam_sure = std::chrono::milliseconds(10'000);
        return i;
    }

    GeciciOrtam ortam;
    TestCA ca;
    // Members are built in declaration order, and this initialiser calls ca.imzala, so ca has to
    // stay declared above sunucu. The certificate names the IP because requests go to an address,
    // not to a host name.
    TestHttpsSunucusu sunucu{{ca.imzala({QStringLiteral("IP:127.0.0.1")})}};
};

TEST_F(HttpsSunucusu, YonlendirmeIzlenmezVeBasariSayilmaz) {
    for (const int durum : {301, 302, 303, 307, 308}) {
        // Without this, requests of earlier rounds would still be counted and the check for
        // exactly one request would fail from the second status on.
        sunucu.istekleri_temizle();
        sunucu.isleyici("GET", QStringLiteral("/eski"), [this, durum](const HttpIstegi&) {
            HttpYaniti y = HttpYaniti::json_yaniti(R"({"ok": true})", durum);
            y.basliklar.append({"Location", (sunucu.adres() + QStringLiteral("/yeni")).toLatin1()});
            return y;
        });
        // The redirect target really answers with a success. A client that followed Location would
        // therefore show both a different status and a second recorded request.
        sunucu.isleyici("GET", QStringLiteral("/yeni"),
                        [](const HttpIstegi&) { return HttpYaniti::json_yaniti(R"({"ok": true})"); });
        const HttpsYaniti y = https_istegi(istek(QStringLiteral("/eski")));
        EXPECT_EQ(y.durum, durum);
        EXPECT_FALSE(y.basarili()) << durum;
        EXPECT_EQ(y.hata_metni(), QStringLiteral("HTTP %1").arg(durum));
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(sunucu.istekler().size(), 1) << durum;
        EXPECT_EQ(sunucu.istekler().front().yol, QStringLiteral("/eski"));
    }
}

TEST_F(HttpsSunucusu, GizlilerHerBicimdeOrtulur) {
    // A secret with characters that JSON and percent-encoding write differently.
    const QByteArray gizli = "Ab/c\"d+e\\f=g";
    sunucu.isleyici("POST", QStringLiteral("/yankı"), [gizli](const HttpIstegi& i) {
        // dump() adds the surrounding quotes and escapes the quote and the backslash but leaves
        // the slash alone. JSON also allows "\/", so the replace below produces that second
        // spelling of the same secret.
        const std::string kacisli = nlohmann::json(gizli.toStdString()).dump();
        QByteArray kacisli_egik = QByteArray::fromStdString(kacisli);
        kacisli_egik.replace("/", "\\/");
        // The body carries the secret four times: JSON with "\/", raw, plain JSON and
        // percent-encoded. The quote inside the raw copy ends its JSON string early, so the body
        // is valid JSON only once that copy has been masked.
        const QByteArray govde = "{\"error\": {\"message\": " + kacisli_egik + "}, \"duz\": \"" + i.govde +
                                 "\", \"json\": " + QByteArray::fromStdString(kacisli) + ", \"form\": \"" +
                                 QUrl::toPercentEncoding(QString::fromLatin1(gizli)) + "\"}";
        HttpYaniti y = HttpYaniti::json_yaniti(govde, 400);
        y.basliklar.append({"X-Yanki", i.baslik("x-anahtar")});
        return y;
    });
    HttpsIstegi i = istek(QStringLiteral("/yankı"));
    i.yontem = "POST";
    i.govde = gizli;
    i.basliklar = {{"X-Anahtar", "Ab/c-d"}};
    // Both secrets start with "Ab/c", so a search for that prefix finds a leak of either one. The
    // second travels only in a header, which the handler echoes back as X-Yanki.
    i.gizliler = {gizli, "Ab/c-d"};
    const HttpsYaniti y = https_istegi(i);
    ASSERT_EQ(y.durum, 400);
    EXPECT_FALSE(y.govde.contains("Ab/c")) << y.govde.constData();
    EXPECT_FALSE(y.govde.contains("Ab\\/c")) << y.govde.constData();
    EXPECT_FALSE(y.govde.contains("Ab%2Fc")) << y.govde.constData();
    // One mask for each of the four echoes. A lower count would mean that a spelling was missed or
    // that neighbouring text was swallowed with it.
    EXPECT_EQ(y.govde.count("***"), 4) << y.govde.constData();
    EXPECT_EQ(y.baslik("x-yanki"), "***");
    // The service's message is decoded from JSON before it is shown: masked in that form too.
    EXPECT_EQ(y.hata_metni(), QStringLiteral("HTTP 400: ***"));
}

TEST_F(HttpsSunucusu, SunucuMetniKontrolVeYonKarakterleriniAtar) {
    struct Satir {
        QString girdi;
        QString beklenen;
    };
    // A line break becomes one space, other control and direction characters vanish, and the ends
    // are trimmed. In the third row only the ESC byte goes, so "[31m" stays as harmless text. The
    // last row shows the cut at 200 characters.
    for (const Satir& s : {Satir{QStringLiteral("a\r\nX-Baska: 1"), QStringLiteral("a X-Baska: 1")},
                           Satir{QStringLiteral("\u202Egnp.exe\u202C ok"), QStringLiteral("gnp.exe ok")},
                           Satir{QStringLiteral("  \t\x1b[31mkırmızı\x7f "), QStringLiteral("[31mkırmızı")},
                           Satir{QStringLiteral("\u2066a\u2069\u200Fb"), QStringLiteral("ab")},
                           Satir{QString(500, QLatin1Char('x')), QString(200, QLatin1Char('x'))}}) {
        EXPECT_EQ(sunucu_metni(s.girdi), s.beklenen) << s.girdi.toStdString();
    }
    sunucu.isleyici("GET", QStringLiteral("/hata"), [](const HttpIstegi&) {
        // In this raw string the escapes are still JSON text. They turn into real control
        // characters only when the client decodes the message, so cleaning the undecoded body
        // would not be enough.
        return HttpYaniti::json_yaniti(R"({"error": {"message": "kötü\r\nistek\u202e"}})", 400);
    });
    EXPECT_EQ(https_istegi(istek(QStringLiteral("/hata"))).hata_metni(),
              QStringLiteral("HTTP 400: kötü istek"));
}

// A server that sends 2 bytes every 100 ms never stalls, yet the request ends at its overall limit.
TEST_F(HttpsSunucusu, DamlatanSunucuToplamSuredeKesilir) {
    sunucu.isleyici("GET", QStringLiteral("/damla"), [](const HttpIstegi&) {
        HttpYaniti y = HttpYaniti::json_yaniti(QByteArray(400, ' ') + "{}");
        y.damla_bayt = 2;
        y.damla_ms = 100;
        return y;
    });
    HttpsIstegi i = istek(QStringLiteral("/damla"));
    // The idle limit is far above the 100 ms gap between pieces, so it cannot be what ends this
    // request. Only the 700 ms overall limit can.
    i.bekleme_suresi = std::chrono::milliseconds(2'000);
    i.toplam_sure = std::chrono::milliseconds(700);
    QElapsedTimer sure;
    sure.start();
    const HttpsYaniti y = https_istegi(i);
    const qint64 gecen = sure.elapsed();
    EXPECT_TRUE(y.zaman_asimi);
    EXPECT_FALSE(y.basarili());
    EXPECT_EQ(y.hata_metni(), QStringLiteral("sunucu zamanında yanıt vermedi (zaman aşımı)"));
    // The limit beside the figure: 700 ms asked, the whole trickle would take 20 s.
    EXPECT_GE(gecen, 600);
    // The bounds leave room for timer rounding below and for a slow machine above, yet stay far
    // from the full length of the trickle.
    EXPECT_LT(gecen, 3'000) << "süre " << gecen << " ms, sınır 700 ms";
}

// A reply far over the request's size limit ends the transfer early, with the memory it held bounded, whether
// the length is announced, not announced, or the body goes to a receiver.
TEST_F(HttpsSunucusu, BoyutSiniriAsilincaAktarimKesilirBellekSinirliKalir) {
    constexpr qint64 AKIS = 256LL * 1024 * 1024;
    // 64 * 1024 is 65536, the figure expected in the error text below.
    constexpr qint64 SINIR = 64 * 1024;
    for (const bool uzunluk_yok : {false, true}) {
        for (const bool alici : {false, true}) {
            sunucu.isleyici("GET", QStringLiteral("/buyuk"), [uzunluk_yok](const HttpIstegi&) {
                HttpYaniti y = HttpYaniti::json_yaniti("[");
                y.akis_boyutu = AKIS;
                y.uzunluk_yok = uzunluk_yok;
                return y;
            });
            HttpsIstegi i = istek(QStringLiteral("/buyuk"));
            i.azami_boyut = SINIR;
            qint64 alinan = 0;
            if (alici) {
                // The receiver counts the bytes and stores none, so it adds nothing to the memory
                // measured here.
                i.govde_al = [&alinan](const char*, qsizetype n) {
                    alinan += n;
                    return true;
                };
            }
            // The order matters: reset the peak, read the current use, run the request, read the
            // peak. Without the reset, a higher peak from an earlier round would be charged to
            // this one.
            test::tepe_bellek_sifirla();
            const std::optional<qint64> once = test::bellek_kib();
            QElapsedTimer sure;
            sure.start();
            const HttpsYaniti y = https_istegi(i);
            const qint64 gecen = sure.elapsed();
            const std::optional<qint64> tepe = test::tepe_bellek_kib();
            const std::string durum =
                "uzunluk_yok=" + std::to_string(uzunluk_yok) + " alici=" + std::to_string(alici);
            EXPECT_TRUE(y.boyut_asildi) << durum;
            EXPECT_FALSE(y.basarili()) << durum;
            EXPECT_EQ(y.hata_metni(), QStringLiteral("yanıt 65536 bayt sınırını aşıyor")) << durum;
            // The body ends up either in y.govde or at the receiver. The sum covers both cases
            // with one check, since alinan stays 0 when no receiver is set.
            EXPECT_LE(y.govde.size() + alinan, SINIR) << durum;
            EXPECT_LT(gecen, 5'000) << durum << ": " << gecen << " ms";
            // Either figure may be absent, and then only the memory check is skipped. Both are in
            // KiB, so 16 * 1024 is 16 MiB.
            if (once && tepe) {
                // 256 MiB on offer; at most 16 MiB more than before may be held at the peak.
                EXPECT_LT(*tepe - *once, 16 * 1024) << durum << ": tepe +" << (*tepe - *once) << " KiB";
            }
        }
    }
    // Within the limit the body is whole.
    sunucu.isleyici("GET", QStringLiteral("/kucuk"),
                    [](const HttpIstegi&) { return HttpYaniti::json_yaniti(QByteArray(SINIR, 'a')); });
    HttpsIstegi i = istek(QStringLiteral("/kucuk"));
    // The body is exactly as long as the limit, which pins the boundary: 65536 bytes still pass.
    i.azami_boyut = SINIR;
    const HttpsYaniti y = https_istegi(i);
    EXPECT_TRUE(y.basarili()) << y.hata.toStdString();
    EXPECT_EQ(y.govde.size(), SINIR);
}

} // namespace

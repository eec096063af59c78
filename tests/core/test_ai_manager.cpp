// The AI client against the local HTTPS peer: the model choice, the prompts of both modes, the
// 30,000-code-point limit, the reply clean-up, the error boxes, the time-out and the key kept out of
// every URL, message and console line.
#include "core/yapay_zeka/ai_manager.h"
#include "peers/yz_sunucusu.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>

using namespace mirvelta;
using mirvelta::test::KonsolKaydi;

namespace {

const QString ANAHTAR = QStringLiteral("AIzaTestAnahtari0123456789abcdefghijklm");

struct Kutu {
    QString baslik;
    QString mesaj;
};

class AIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ortam.yol(QStringLiteral("ca.pem"))));
        ASSERT_NE(yz.sunucu().port(), 0);
        ayarlar.sunucu = yz.adres();
        ayarlar.ca_dosyasi = ortam.yol(QStringLiteral("ca.pem"));
        AIManager::model_onbellegini_temizle();
        AIManager::hata_gosterici_ayarla([this](const QString& b, const QString& m) {
            std::lock_guard l(kilit);
            kutular.append({b, m});
        });
    }
    void TearDown() override { AIManager::hata_gosterici_ayarla({}); }

    QList<Kutu> kutu_listesi() {
        std::lock_guard l(kilit);
        return kutular;
    }
    std::optional<YzDosyaVerisi> ayikla(const QString& metin, const QString& mod = MOD_UZLASTIRMA) {
        return AIManager::verileri_ayikla(metin, mod, ANAHTAR, ayarlar);
    }

    test::GeciciOrtam ortam;
    test::TestCA ca;
    test::TestYzSunucusu yz{ca};
    YzAyarlari ayarlar;
    std::mutex kilit;
    QList<Kutu> kutular;
};

const QString UZUN_METIN = QStringLiteral(
    "Müşteki Ayşe Kaya, şüpheli Mehmet Demir tarafından 05.03.2024 tarihinde hakarete uğradığını bildirdi.");

TEST_F(AIManagerTest, ModelSecimiListeninSirasiylaYapilir) {
    struct Durum {
        const char* ad;
        QByteArray liste;
        int durum;
        QString beklenen;
    };
    const QByteArray U = R"(["generateContent"])";
    const QList<Durum> durumlar = {
        {"pro sonra flash",
         R"({"models": [{"name": "models/gemini-1.5-pro", "supportedGenerationMethods": )" + U +
             R"(}, {"name": "models/gemini-1.5-flash-002", "supportedGenerationMethods": )" + U + R"(}]})",
         200, QStringLiteral("models/gemini-1.5-flash-002")},
        {"pro sonra gemini-pro",
         R"({"models": [{"name": "models/gemini-1.5-pro", "supportedGenerationMethods": )" + U +
             R"(}, {"name": "models/gemini-pro-vision", "supportedGenerationMethods": )" + U + R"(}]})",
         200, QStringLiteral("models/gemini-pro-vision")},
        {"boş liste", R"({"models": []})", 200, AIManager::VARSAYILAN_MODEL},
        {"uymayan adlar",
         R"({"models": [{"name": "models/text-bison", "supportedGenerationMethods": )" + U + "}]}", 200,
         AIManager::VARSAYILAN_MODEL},
        {"üretmeyen flash atlanır",
         R"({"models": [{"name": "models/gemini-1.5-flash", "supportedGenerationMethods": ["embedContent"]},
                        {"name": "models/gemini-1.5-pro", "supportedGenerationMethods": )" +
             U + "}]}",
         200, QStringLiteral("models/gemini-1.5-pro")},
        {"yola girmeyecek ad atlanır",
         R"({"models": [{"name": "models/../gemini-1.5-flash?x=1", "supportedGenerationMethods": )" + U +
             "}]}",
         200, AIManager::VARSAYILAN_MODEL},
        {"liste alınamadı", R"({"error": {"message": "yok"}})", 500, AIManager::VARSAYILAN_MODEL},
        {"bozuk liste", "{", 200, AIManager::VARSAYILAN_MODEL},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        yz.model_listesi(d.liste, d.durum);
        EXPECT_EQ(AIManager::model_sec(ANAHTAR, ayarlar), d.beklenen);
    }
    // The chosen model is the one the request goes to; the list is read once per run and kept.
    yz.model_listesi(durumlar.at(0).liste);
    yz.sunucu().istekleri_temizle();
    yz.yanit_ekle(QStringLiteral("Özet paragrafı."));
    ASSERT_TRUE(AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar).basarili);
    ASSERT_TRUE(AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar).basarili);
    const auto istekler = yz.sunucu().istekler();
    ASSERT_EQ(istekler.size(), 3);
    EXPECT_EQ(istekler.at(0).yontem, "GET");
    EXPECT_EQ(test::TestYzSunucusu::model(istekler.at(1)), QStringLiteral("models/gemini-1.5-flash-002"));
    EXPECT_EQ(test::TestYzSunucusu::model(istekler.at(2)), QStringLiteral("models/gemini-1.5-flash-002"));
    // Another key asks again.
    ASSERT_TRUE(AIManager::metni_ozetle(UZUN_METIN, ANAHTAR + QLatin1Char('x'), ayarlar).basarili);
    EXPECT_EQ(yz.sunucu().istekler().at(3).yontem, "GET");
}

TEST_F(AIManagerTest, ModelListesiSayfalariIzlenir) {
    // The first page has a pro model and a next page; the flash model on the second page wins.
    yz.sunucu().isleyici("GET", QStringLiteral("/v1beta/models"), [](const test::HttpIstegi& i) {
        if (i.sorgu_degeri(QStringLiteral("pageToken")) == QStringLiteral("ikinci sayfa/+")) {
            return test::HttpYaniti::json_yaniti(
                R"({"models": [{"name": "models/gemini-1.5-flash", "supportedGenerationMethods": ["generateContent"]}]})");
        }
        return test::HttpYaniti::json_yaniti(
            R"({"models": [{"name": "models/gemini-1.5-pro", "supportedGenerationMethods": ["generateContent"]}],
                "nextPageToken": "ikinci sayfa/+"})");
    });
    EXPECT_EQ(AIManager::model_sec(ANAHTAR, ayarlar), QStringLiteral("models/gemini-1.5-flash"));
}

TEST_F(AIManagerTest, AnahtarBaslikta_YoldaDegil_MetinIlkOtuzBinKodNoktasi) {
    // 29,999 letters, then an emoji (two UTF-16 units, one code point) as the 30,000th, then one more.
    const QString metin = QString(29'999, QLatin1Char('a')) + QStringLiteral("😀") + QStringLiteral("Z");
    yz.yanit_ekle(QStringLiteral("{\"suc\": \"Hakaret\"}"));
    ASSERT_TRUE(ayikla(metin));
    ASSERT_TRUE(AIManager::metni_ozetle(metin, ANAHTAR, ayarlar).basarili);
    // The model list once, then the two requests.
    const auto istekler = yz.sunucu().istekler();
    ASSERT_EQ(istekler.size(), 3);
    for (const auto& i : istekler) {
        EXPECT_EQ(i.baslik("x-goog-api-key"), ANAHTAR.toLatin1());
        EXPECT_FALSE(i.hedef.contains(ANAHTAR.toLatin1())) << i.hedef.constData();
        EXPECT_FALSE(i.hedef.contains("key=")) << i.hedef.constData();
    }
    for (const auto& i : yz.uretim_istekleri()) {
        const QString istem = test::TestYzSunucusu::istem(i);
        EXPECT_TRUE(istem.endsWith(QStringLiteral("METİN:\n") + QString(29'999, QLatin1Char('a')) +
                                   QStringLiteral("😀")));
        EXPECT_TRUE(i.baslik("content-type").startsWith("application/json"));
    }
}

TEST_F(AIManagerTest, IstemlerModaGore) {
    yz.yanit_ekle(QStringLiteral("{}"));
    for (const QString& mod : {MOD_ARABULUCULUK, MOD_UZLASTIRMA, QString(), QStringLiteral("arabuluculuk")}) {
        SCOPED_TRACE(mod.toStdString());
        yz.sunucu().istekleri_temizle();
        ASSERT_TRUE(ayikla(UZUN_METIN, mod));
        const QString istem = test::TestYzSunucusu::istem(yz.uretim_istekleri().value(0));
        const bool arb = mod == MOD_ARABULUCULUK;
        EXPECT_EQ(istem.contains(QStringLiteral("ANALİZ KURALLARI:")), arb);
        EXPECT_EQ(istem.contains(QStringLiteral("İSTENEN JSON FORMATI:")), arb);
        EXPECT_EQ(istem.contains(QStringLiteral("\"BURAYA_DOSYA_TURU_GELECEK\"")), arb);
        EXPECT_EQ(istem.contains(QStringLiteral("SORULAR:")), !arb);
        EXPECT_EQ(istem.contains(QStringLiteral("İSTENEN JSON ÇIKTISI:")), !arb);
        EXPECT_EQ(istem.contains(QStringLiteral("\"Müşteki/Şüpheli\"")), !arb);
        EXPECT_TRUE(istem.endsWith(QStringLiteral("METİN:\n") + UZUN_METIN));
    }
    // The summary prompt: the instruction, the template word for word, the adaptation rule, the text.
    const QString ozet = AIManager::ozet_istemi(UZUN_METIN);
    EXPECT_TRUE(ozet.contains(QStringLiteral("TEK BİR PARAGRAF")));
    EXPECT_TRUE(ozet.contains(QStringLiteral(
        "DOLDURULACAK ŞABLON:\n\"Müştekiler [Müşteki İsimleri]'in [Platform/Olay Yeri] üzerinden "
        "[İlan/Eylem] "
        "üzerine, şüpheliler [Şüpheli İsimleri]'in iletişime geçerek, [Tarih] tarihinde [Konu Olan "
        "Mal/Olay]'ı "
        "[Tutar/Eylem Detayı] karşılığında gerçekleştirdikleri; ancak [Varsa Ödenen Kısım] dışındaki kalan "
        "[Varsa Zarar Tutarı]'nı ödemeyerek (veya eylemi tamamlayarak) fikir ve eylem birliği içerisinde "
        "[Suç Adı] suçunu işledikleri anlaşılmıştır.\"")));
    EXPECT_TRUE(ozet.contains(QStringLiteral("Hakaret/Yaralama")));
    EXPECT_TRUE(ozet.contains(QStringLiteral("\"Müşteki X'in, Şüpheli Y tarafından...\"")));
    EXPECT_TRUE(ozet.endsWith(QStringLiteral("METİN:\n") + UZUN_METIN));
}

TEST_F(AIManagerTest, YanitTemizligi) {
    struct Durum {
        const char* ad;
        QString yanit;
        bool nesne;
        bool kutu;
    };
    const QList<Durum> durumlar = {
        {"çitli json", QStringLiteral("```json\n{\"suc\": \"Hakaret\", \"n\": 5}\n```"), true, false},
        {"çıplak json", QStringLiteral("  {\"suc\": \"Hakaret\", \"n\": 5}  "), true, false},
        {"yalın çit", QStringLiteral("```\n{\"suc\": \"Hakaret\", \"n\": 5}\n```"), true, false},
        {"çevresinde sözler",
         QStringLiteral("İşte sonuç: {\"suc\": \"Hakaret\", \"n\": 5} umarım işinize yarar."), true, false},
        {"süslü parantez yok", QStringLiteral("Bu metinde bir dosya bulamadım."), false, false},
        {"kapanış yok", QStringLiteral("{\"suc\": \"Hakaret\""), false, false},
        {"geçersiz json", QStringLiteral("{\"suc\": Hakaret}"), false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kutular.clear();
        yz.yanit_ekle(d.yanit);
        const auto v = ayikla(UZUN_METIN);
        ASSERT_EQ(v.has_value(), d.nesne);
        if (d.nesne) {
            EXPECT_EQ(*v, YzDosyaVerisi::parse(R"({"suc": "Hakaret", "n": "5"})"));
        }
        const auto k = kutu_listesi();
        ASSERT_EQ(k.size(), d.kutu ? 1 : 0);
        if (d.kutu) {
            EXPECT_EQ(k.at(0).baslik, QStringLiteral("Hata"));
            EXPECT_TRUE(k.at(0).mesaj.startsWith(QStringLiteral("AI İşlemi başarısız: JSON çözümlenemedi")))
                << k.at(0).mesaj.toStdString();
        }
    }
    // Keys are kept in the reply's order; numbers and truth values as written, nested values dropped.
    yz.yanit_ekle(QStringLiteral("{\"z\": 1, \"a\": [true, null], \"b\": true, \"taraflar\": \"yok\"}"));
    const auto v = ayikla(UZUN_METIN);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->dump(), R"({"z":"1","b":"true"})");
}

// What the model puts into the form is a value: control and direction characters go, single-line fields lose
// their line breaks, every field and the parties list are capped, numbers keep every digit written, the key
// is masked even when the reply wrote it with JSON escapes.
TEST_F(AIManagerTest, FormaGidenDegerlerTemizlenir) {
    nlohmann::ordered_json taraflar = nlohmann::ordered_json::array();
    for (int i = 0; i < 80; ++i) {
        taraflar.push_back({{"ad_soyad", "Kişi " + std::to_string(i)}, {"tckn", 12345678901LL}});
    }
    QString anahtar_kacisli;
    for (const QChar c : ANAHTAR) {
        anahtar_kacisli += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    const QString model_metni =
        QStringLiteral("{\"sorusturma_no\": \"2024/1\\r\\nX: 1\", \"suc\": \"Hak\u202earet\\u0007\", "
                       "\"esas_no\": 123456789012345678901234567890, \"oran\": 1.50, "
                       "\"bassavcilik\": \"%1\", \"konu_ozeti\": \"Birinci satır.\\n\\tİkinci satır.\", "
                       "\"uzlastirma_no\": \"%2\", \"taraflar\": %3}")
            .arg(QString(1000, QLatin1Char('A')), anahtar_kacisli, QString::fromStdString(taraflar.dump()));
    yz.yanit_ekle(model_metni);
    const auto v = ayikla(UZUN_METIN);
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["sorusturma_no"], "2024/1 X: 1");
    EXPECT_EQ((*v)["suc"], "Hakaret");
    EXPECT_EQ((*v)["esas_no"], "123456789012345678901234567890");
    EXPECT_EQ((*v)["oran"], "1.50");
    EXPECT_EQ(QString::fromStdString((*v)["bassavcilik"].get<std::string>()).size(),
              AIManager::TEK_SATIR_SINIRI);
    EXPECT_EQ((*v)["konu_ozeti"], "Birinci satır.\nİkinci satır.");
    EXPECT_EQ((*v)["uzlastirma_no"], "***");
    ASSERT_EQ((*v)["taraflar"].size(), static_cast<size_t>(AIManager::TARAF_SINIRI));
    EXPECT_EQ((*v)["taraflar"][0]["tckn"], "12345678901");
    EXPECT_FALSE(QString::fromStdString(v->dump()).contains(ANAHTAR));
}

// An answer without an object gives no record (and so leaves the form as it is).
TEST_F(AIManagerTest, NesneOlmayanYanitVeriVermez) {
    for (const char* metin : {"[1, 2]", "\"metin\"", "42", "} ters {"}) {
        yz.yanit_ekle(QString::fromUtf8(metin));
        EXPECT_FALSE(ayikla(UZUN_METIN)) << metin;
    }
}

// One press has one overall limit: a slow model list and a slow answer together stay within it, and a list
// of many pages is not followed past it.
TEST_F(AIManagerTest, BirBasisTekToplamSure) {
    std::atomic<int> sayfa{0};
    yz.sunucu().isleyici("GET", QStringLiteral("/v1beta/models"), [&sayfa](const test::HttpIstegi&) {
        ++sayfa;
        test::HttpYaniti y =
            test::HttpYaniti::json_yaniti(R"({"models": [], "nextPageToken": "bir sonraki"})");
        y.durmadan_once = 1;
        y.durma_ms = 300;
        return y;
    });
    ayarlar.toplam_sure = std::chrono::milliseconds(1500);
    QElapsedTimer t;
    t.start();
    const YzOzetSonucu ozet = AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar);
    const qint64 gecen = t.elapsed();
    EXPECT_FALSE(ozet.basarili);
    EXPECT_EQ(ozet.metin,
              QStringLiteral("Özet çıkarılamadı. Hata: Servis zamanında yanıt vermedi (zaman aşımı)."));
    EXPECT_LT(gecen, 3'000) << gecen << " ms, sınır 1500 ms";
    EXPECT_LE(sayfa.load(), 6);
    EXPECT_TRUE(yz.uretim_istekleri().isEmpty()); // the list used the whole time: no request is begun

    // A reply over its size limit fails with its own message.
    AIManager::model_onbellegini_temizle();
    yz.model_listesi(R"({"models": []})");
    ayarlar.toplam_sure = std::chrono::milliseconds(10'000);
    ayarlar.azami_yanit = 256;
    yz.yanit_ekle(QString(1000, QLatin1Char('x')));
    EXPECT_EQ(AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar).metin,
              QStringLiteral("Özet çıkarılamadı. Hata: Servisin yanıtı çok büyük (en çok 256 bayt)."));
}

TEST_F(AIManagerTest, KisaMetinVeAnahtarsizlikServiseGitmez) {
    const YzOzetSonucu kisa = AIManager::metni_ozetle(QString(49, QLatin1Char('x')), ANAHTAR, ayarlar);
    EXPECT_FALSE(kisa.basarili);
    EXPECT_EQ(kisa.metin, QStringLiteral("Hata: Metin çok kısa."));
    const YzOzetSonucu anahtarsiz = AIManager::metni_ozetle(UZUN_METIN, QString(), ayarlar);
    EXPECT_FALSE(anahtarsiz.basarili);
    EXPECT_EQ(anahtarsiz.metin, QStringLiteral("Hata: API anahtarı yok."));
    EXPECT_FALSE(ayikla(QString(9, QLatin1Char('x'))));
    EXPECT_TRUE(kutu_listesi().isEmpty());
    EXPECT_FALSE(AIManager::verileri_ayikla(UZUN_METIN, MOD_UZLASTIRMA, QStringLiteral("  "), ayarlar));
    const auto k = kutu_listesi();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.at(0).baslik, QStringLiteral("Eksik Anahtar"));
    EXPECT_EQ(k.at(0).mesaj, QStringLiteral("Google API Key ayarlanmamış!"));
    EXPECT_TRUE(yz.sunucu().istekler().isEmpty());

    // Exactly 50 code points is enough for a summary, 10 for an extraction.
    yz.yanit_ekle(QStringLiteral("  Tek paragraf.\n"));
    const YzOzetSonucu elli = AIManager::metni_ozetle(QString(50, QLatin1Char('x')), ANAHTAR, ayarlar);
    EXPECT_TRUE(elli.basarili);
    EXPECT_EQ(elli.metin, QStringLiteral("Tek paragraf."));
}

TEST_F(AIManagerTest, AnahtarHicbirHataMetnineGirmez) {
    KonsolKaydi konsol;
    const QByteArray hata =
        R"({"error": {"code": 400, "message": "API key not valid: )" + ANAHTAR.toLatin1() + R"("}})";
    yz.ham_yanit_ekle(400, hata);
    const YzOzetSonucu ozet = AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar);
    EXPECT_FALSE(ozet.basarili);
    EXPECT_TRUE(
        ozet.metin.startsWith(QStringLiteral("Özet çıkarılamadı. Hata: HTTP 400: API key not valid: ***")))
        << ozet.metin.toStdString();
    EXPECT_FALSE(ayikla(UZUN_METIN));
    const auto k = kutu_listesi();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.at(0).baslik, QStringLiteral("Hata"));
    EXPECT_EQ(k.at(0).mesaj, QStringLiteral("AI İşlemi başarısız: HTTP 400: API key not valid: ***"));
    EXPECT_TRUE(konsol.var(QStringLiteral("AI Hatası: HTTP 400: API key not valid: ***")));
    for (const QString& satir : konsol.hepsi()) {
        EXPECT_FALSE(satir.contains(ANAHTAR));
    }
    // A key that could break the request's header is never sent.
    yz.sunucu().istekleri_temizle();
    const YzOzetSonucu bozuk = AIManager::metni_ozetle(UZUN_METIN, QStringLiteral("abc\r\nX-Ek: 1"), ayarlar);
    EXPECT_FALSE(bozuk.basarili);
    EXPECT_TRUE(yz.sunucu().istekler().isEmpty());
}

TEST_F(AIManagerTest, AsilanServisZamanAsimiylaBiter) {
    ayarlar.toplam_sure = std::chrono::milliseconds(1000);
    yz.yanit_ekle(QStringLiteral("geç kalan özet"), 6000);
    QElapsedTimer t;
    t.start();
    const YzOzetSonucu ozet = AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(ozet.basarili);
    EXPECT_EQ(ozet.metin,
              QStringLiteral("Özet çıkarılamadı. Hata: Servis zamanında yanıt vermedi (zaman aşımı)."));
    EXPECT_FALSE(ayikla(UZUN_METIN));
    EXPECT_EQ(kutu_listesi().size(), 1);
}

TEST_F(AIManagerTest, ServisYanitindaMetinYoksaHata) {
    yz.ham_yanit_ekle(200, R"({"promptFeedback": {"blockReason": "SAFETY"}})");
    const YzOzetSonucu ozet = AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, ayarlar);
    EXPECT_FALSE(ozet.basarili);
    EXPECT_EQ(ozet.metin, QStringLiteral("Özet çıkarılamadı. Hata: Servisin yanıtında metin yok."));
}

TEST_F(AIManagerTest, KurulumDegerleri) {
    EXPECT_EQ(YzAyarlari::kurulumdan().sunucu, QStringLiteral("https://generativelanguage.googleapis.com"));
    EXPECT_EQ(internet_sinama_adresi(), QStringLiteral("8.8.8.8:53"));
    EXPECT_EQ(YzAyarlari().baglanti_suresi, std::chrono::milliseconds(10'000));
    EXPECT_EQ(YzAyarlari().toplam_sure, std::chrono::milliseconds(120'000));
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini")),
                                "[kurulum]\nYZ_SUNUCUSU=" + yz.makine().toLatin1() +
                                    "\nCA_DOSYASI=" + ortam.yol(QStringLiteral("ca.pem")).toUtf8() +
                                    "\nINTERNET_SINAMA_ADRESI=127.0.0.1:9\n"));
    const YzAyarlari a = YzAyarlari::kurulumdan();
    EXPECT_EQ(a.sunucu, yz.adres());
    EXPECT_EQ(a.ca_dosyasi, ortam.yol(QStringLiteral("ca.pem")));
    EXPECT_EQ(internet_sinama_adresi(), QStringLiteral("127.0.0.1:9"));
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini")),
                                "[kurulum]\nYZ_SUNUCUSU=" + yz.adres().toLatin1() + "\n"));
    EXPECT_EQ(YzAyarlari::kurulumdan().sunucu, yz.adres());
    yz.yanit_ekle(QStringLiteral("Kurulumdaki sunucudan."));
    EXPECT_EQ(AIManager::metni_ozetle(UZUN_METIN, ANAHTAR, a).metin,
              QStringLiteral("Kurulumdaki sunucudan."));
}

TEST(InternetSinamasi, YerelDinleyiciVeKapaliKapi) {
    QTcpServer dinleyici;
    ASSERT_TRUE(dinleyici.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(internet_var(QStringLiteral("127.0.0.1:%1").arg(dinleyici.serverPort())));
    const quint16 kapali = dinleyici.serverPort();
    dinleyici.close();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(internet_var(QStringLiteral("127.0.0.1:%1").arg(kapali)));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(internet_var(QStringLiteral("")));
    EXPECT_FALSE(internet_var(QStringLiteral("127.0.0.1:99999")));
}

} // namespace

// The AI actions of both new-case pages on real widgets, against the local AI peer: the fills of each
// mode, the status texts of the load button, the internet test of the conciliation page, the key check,
// and results that come back too late (after a newer press, a reset, or when the page is gone).
#include "ana_pencere_yardim.h"
#include "core/sabitler.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "core/yapay_zeka/ai_manager.h"
#include "peers/yz_sunucusu.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "ui/arabuluculuk/sayfalar_yeni_dosya_arb.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/uzlastirma/sayfalar_yeni_dosya_uzl.h"

#include "../core/udf_zip_yardim.h"
#include "../core/veritabani_test_yardim.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTest>

#include "arka_plani_bekle.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

const QString ANAHTAR = QStringLiteral("AIzaTestAnahtari0123456789abcdefghijklm");
constexpr int BEKLEME_MS = 30'000;

QString gorunen(const QPushButton* b) {
    return QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

const QByteArray BELGE_METNI =
    "ARABULUCULUK BÜROSU BAŞVURU TUTANAĞI\nBaşvuru No: 2024/123\nBaşvurucu: Ayşe Kaya\nKarşı Taraf: Bora AŞ";

class YeniDosyaYzTest : public test::AnaPencereliTest {
protected:
    YeniDosyaYzTest() : AnaPencereliTest(QRect(0, 0, 1400, 900)) {}

    void SetUp() override {
        AnaPencereliTest::SetUp();
        ASSERT_TRUE(sinama_.listen(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca_, ortam_.yol(QStringLiteral("ca.pem"))));
        kurulum_yaz(sinama_.serverPort());
        depo_.emplace();
        ASSERT_TRUE(depo_->ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(), ANAHTAR));
        AIManager::hata_gosterici_ayarla(
            [](const QString& baslik, const QString& mesaj) { modern_showerror(baslik, mesaj); });
    }
    void TearDown() override {
        AIManager::hata_gosterici_ayarla({});
        AnaPencereliTest::TearDown();
    }

    void kurulum_yaz(quint16 sinama_kapisi) {
        ASSERT_TRUE(test::dosya_yaz(
            QDir(ortam_.program()).filePath(QStringLiteral("mirvelta.ini")),
            "[kurulum]\nYZ_SUNUCUSU=" + yz_.makine().toLatin1() +
                "\nCA_DOSYASI=" + ortam_.yol(QStringLiteral("ca.pem")).toUtf8() +
                "\nINTERNET_SINAMA_ADRESI=127.0.0.1:" + QByteArray::number(sinama_kapisi) + "\n"));
    }

    template <typename T> T* sayfa() {
        auto* s = new T(ana_, &kabuk_);
        s->resize(1400, 900);
        s->show();
        kabuk_.sahte_depo = &*depo_;
        const QString yol = ortam_.yol(QStringLiteral("belgeler/basvuru.udf"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        EXPECT_TRUE(
            test::udf_zip_yaz(yol, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA[" +
                                       BELGE_METNI + "]]></content></template>"));
        s->dosya_birakildi({yol});
        EXPECT_TRUE(test::arka_plani_bekle(*s));
        return s;
    }

    QStringList kartlar() const { return test::acik_kartlar(ana_); }
    static bool durum_bekle(ModYeniDosyaSayfasi* s, const QString& metin) {
        return QTest::qWaitFor([&] { return gorunen(s->lbl_drop) == metin; }, BEKLEME_MS);
    }
    static QStringList tablo_sutunu(ModYeniDosyaSayfasi* s, int sutun) {
        QStringList l;
        for (int r = 0; r < s->tree_modeli->rowCount(); ++r) {
            l << s->tree_modeli->item(r, sutun)->text();
        }
        return l;
    }
    static QString alan(ModYeniDosyaSayfasi* s, const char* anahtar) {
        return s->entries.value(QString::fromLatin1(anahtar))->text();
    }

    test::GeciciOrtam ortam_;
    test::TestCA ca_;
    test::TestYzSunucusu yz_{ca_};
    QTcpServer sinama_;
    std::optional<DBManager> depo_;
    test::SahteKabuk kabuk_;
};

TEST_F(YeniDosyaYzTest, ArabuluculukVeriDoldurmasi) {
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    yz_.yanit_ekle(QStringLiteral(R"(```json
{"bassavcilik": "İzmir Arabuluculuk Bürosu", "sorusturma_no": 2024123, "uzlastirma_no": "2024/55",
 "basvuru_tarihi": "05.03.2024", "suc": "Kira", "konu_ozeti": "KİRA BEDELİ talebi",
 "taraflar": [{"tur": "Başvurucu", "ad_soyad": "Ayşe Kaya", "adres": "konak izmir", "vekil": "Avukat: Ali Veli"},
              "bozuk öğe", {"ad_soyad": "Bora AŞ"}]}
```)"));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("⏳ AI (Arabuluculuk) Çözümlüyor..."));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("mor"));
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("✅ AI (Arabuluculuk) Tamamlandı")));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("yesil"));
    EXPECT_EQ(alan(s, "bassavcilik"), QStringLiteral("İzmir Arabuluculuk Bürosu"));
    EXPECT_EQ(alan(s, "sorusturma_no"), QStringLiteral("2024123"));
    EXPECT_EQ(alan(s, "basvuru_tarihi"), QStringLiteral("05.03.2024"));
    EXPECT_EQ(alan(s, "uyusmazlik_turu"), QStringLiteral("Kira"));
    EXPECT_EQ(s->txt_konu->toPlainText(), QStringLiteral("Kira Bedeli Talebi"));
    EXPECT_EQ(s->cmb_arb_turu->currentText(), QString());
    EXPECT_EQ(tablo_sutunu(s, 0), (QStringList{"Başvurucu", "Taraf"}));
    EXPECT_EQ(tablo_sutunu(s, 2), (QStringList{"Ayşe Kaya", "Bora AŞ"}));
    EXPECT_EQ(tablo_sutunu(s, 4), (QStringList{"Konak İZMİR", ""}));
    EXPECT_EQ(tablo_sutunu(s, 5), (QStringList{"Ali Veli", ""}));
    EXPECT_EQ(tablo_sutunu(s, 7), (QStringList{"Avukat", ""}));
    EXPECT_TRUE(kartlar().isEmpty());
    // What reached the peer: the mediation prompt with the combined text, the key in its header.
    const auto istekler = yz_.uretim_istekleri();
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_TRUE(test::TestYzSunucusu::istem(istekler.at(0)).contains(QStringLiteral("ANALİZ KURALLARI:")));
    EXPECT_TRUE(test::TestYzSunucusu::istem(istekler.at(0)).endsWith(s->form.birlesik_metin()));
    EXPECT_EQ(istekler.at(0).baslik("x-goog-api-key"), ANAHTAR.toLatin1());

    // Summary: the reply replaces the subject box.
    yz_.yanit_ekle(QStringLiteral("  Başvurucu Ayşe Kaya'nın kira bedeli talebi.  "));
    QTest::mouseClick(s->btn_ai_ozet, Qt::LeftButton);
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("⏳ Özetleniyor..."));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("turuncu"));
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("✅ Özet Hazır")));
    EXPECT_EQ(s->txt_konu->toPlainText(), QStringLiteral("Başvurucu Ayşe Kaya'nın kira bedeli talebi."));
    EXPECT_TRUE(kartlar().isEmpty());
}

TEST_F(YeniDosyaYzTest, ArabuluculukHatalari) {
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    // No key: the page asks anyway, the client answers; the summary keeps the subject and says why.
    ASSERT_TRUE(depo_->ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(), QString()));
    s->txt_konu->setPlainText(QStringLiteral("elle yazılan"));
    QTest::mouseClick(s->btn_ai_ozet, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("⚠️ AI Sonuç Döndüremedi")));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("kirmizi"));
    EXPECT_EQ(s->txt_konu->toPlainText(), QStringLiteral("elle yazılan"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return kartlar().contains(QStringLiteral("Hata|Hata: API anahtarı yok.")); }, BEKLEME_MS));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return kartlar().contains(QStringLiteral("Eksik Anahtar|Google API Key ayarlanmamış!")); },
        BEKLEME_MS));
    EXPECT_TRUE(durum_bekle(s, QStringLiteral("⚠️ AI Sonuç Döndüremedi")));
    EXPECT_TRUE(yz_.sunucu().istekler().isEmpty());

    // Invalid JSON: the client's box, the failure status, nothing filled.
    ASSERT_TRUE(depo_->ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(), ANAHTAR));
    yz_.yanit_ekle(QStringLiteral("{\"bassavcilik\": Büro}"));
    s->entries.value(QStringLiteral("bassavcilik"))->setText(QStringLiteral("eski"));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& k : kartlar()) {
                if (k.startsWith(QStringLiteral("Hata|AI İşlemi başarısız: "))) {
                    return true;
                }
            }
            return false;
        },
        BEKLEME_MS));
    EXPECT_TRUE(durum_bekle(s, QStringLiteral("⚠️ AI Sonuç Döndüremedi")));
}

TEST_F(YeniDosyaYzTest, UzlastirmaVeriDoldurmasiVeOzet) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    yz_.yanit_ekle(QStringLiteral(
        R"(Sonuç şöyledir: {"bassavcilik": "Ankara Cumhuriyet Başsavcılığı", "esas_no": "2024/3", "suc": "Hakaret",
        "gorev_tarihi": "05.03.2024", "konu_ozeti": "Müştekiler AYŞE'nin olay üzerine...",
        "taraflar": [{"tur": "Müşteki", "ad_soyad": "AYŞE KAYA", "adres": "konak izmir", "dogum": 1990}]} bitti.)"));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("✅ 1 Kişi Bulundu")));
    EXPECT_EQ(alan(s, "bassavcilik"), QStringLiteral("Ankara Cumhuriyet Başsavcılığı"));
    EXPECT_EQ(alan(s, "gorevlendirme_tarihi"), QStringLiteral("05.03.2024"));
    EXPECT_EQ(s->txt_konu->toPlainText(), QStringLiteral("Müştekiler AYŞE'nin olay üzerine..."));
    EXPECT_EQ(tablo_sutunu(s, 5), (QStringList{"konak izmir"}));
    EXPECT_EQ(tablo_sutunu(s, 8), (QStringList{"1990"}));
    EXPECT_TRUE(kartlar().contains(QStringLiteral("AI Başarılı|Analiz tamamlandı.")));
    EXPECT_TRUE(
        test::TestYzSunucusu::istem(yz_.uretim_istekleri().value(0)).contains(QStringLiteral("SORULAR:")));

    yz_.yanit_ekle(QStringLiteral("Müşteki X'in, Şüpheli Y tarafından hakarete uğradığı anlaşılmıştır."));
    QTest::mouseClick(s->btn_ai_ozet, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("✅ Özet Hazır")));
    EXPECT_EQ(s->txt_konu->toPlainText(),
              QStringLiteral("Müşteki X'in, Şüpheli Y tarafından hakarete uğradığı anlaşılmıştır."));
    EXPECT_TRUE(kartlar().contains(QStringLiteral("AI Tamamlandı|Özet eklendi.")));

    // An empty result: the failure status and the page's own box.
    yz_.yanit_ekle(QStringLiteral("Bu metinde dosya bilgisi yok."));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("❌ İşlem Başarısız")));
    EXPECT_TRUE(kartlar().contains(QStringLiteral("AI Hatası|Veri ayrıştırılamadı.")));
    EXPECT_EQ(alan(s, "bassavcilik"), QStringLiteral("Ankara Cumhuriyet Başsavcılığı"));
}

TEST_F(YeniDosyaYzTest, UzlastirmaAnahtarVeInternetDenetimi) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    ASSERT_TRUE(depo_->ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(), QString()));
    QTest::mouseClick(s->btn_ai_ozet, Qt::LeftButton);
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    EXPECT_TRUE(kartlar().contains(QStringLiteral("Eksik Anahtar|Lütfen API anahtarını girin.")));
    EXPECT_TRUE(kartlar().contains(QStringLiteral("Eksik Anahtar|API Anahtarı giriniz.")));
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("✅ Yüklendi: basvuru.udf"));

    // The probe's port is closed: no request, the status and (summary only) a box.
    ASSERT_TRUE(depo_->ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(), ANAHTAR));
    const quint16 kapali = sinama_.serverPort();
    sinama_.close();
    kurulum_yaz(kapali);
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("❌ İnternet Yok")));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("kirmizi"));
    EXPECT_FALSE(kartlar().contains(QStringLiteral("Hata|İnternet bağlantısı yok.")));
    s->sayfayi_komple_temizle(false);
    QTest::mouseClick(s->btn_ai_ozet, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return kartlar().contains(QStringLiteral("Hata|İnternet bağlantısı yok.")); }, BEKLEME_MS));
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("❌ İnternet Yok"));
    EXPECT_TRUE(yz_.sunucu().istekler().isEmpty());
}

TEST_F(YeniDosyaYzTest, GecKalanSonuclarAtilir) {
    test::KonsolKaydi konsol;
    const QString ATLANDI = QStringLiteral("AI sonucu uygulanmadı");
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    // The first press is answered late, the second at once: the form shows the second.
    yz_.yanit_ekle(QStringLiteral("{\"bassavcilik\": \"Eski Büro\"}"), 1500);
    yz_.yanit_ekle(QStringLiteral("{\"bassavcilik\": \"Yeni Büro\"}"));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return yz_.uretim_istekleri().size() == 1; }, BEKLEME_MS));
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    ASSERT_TRUE(durum_bekle(s, QStringLiteral("✅ AI (Arabuluculuk) Tamamlandı")));
    EXPECT_EQ(alan(s, "bassavcilik"), QStringLiteral("Yeni Büro"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return konsol.sayi(ATLANDI) == 1; }, BEKLEME_MS));
    bosalt();
    EXPECT_EQ(alan(s, "bassavcilik"), QStringLiteral("Yeni Büro"));

    // A reset after the press drops its result.
    yz_.yanit_ekle(QStringLiteral("{\"bassavcilik\": \"Temizlikten Önce\"}"), 800);
    QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
    QTest::mouseClick(s->btn_temizle, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return konsol.sayi(ATLANDI) == 2; }, BEKLEME_MS));
    bosalt();
    EXPECT_EQ(alan(s, "bassavcilik"), QString());
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("📂 Arabuluculuk Belgesi Yükle (Sürükle & Bırak)"));

    // A page that is gone gets nothing (the result is dropped on the interface thread, no crash).
    auto* t = sayfa<ArbYeniDosyaSayfasi>();
    yz_.sunucu().istekleri_temizle();
    yz_.yanit_ekle(QStringLiteral("{\"bassavcilik\": \"Kimse\"}"), 300);
    QTest::mouseClick(t->btn_ai_ayristir, Qt::LeftButton);
    delete t;
    ASSERT_TRUE(QTest::qWaitFor([&] { return yz_.uretim_istekleri().size() == 1; }, BEKLEME_MS));
    QTest::qWait(1000);
    bosalt();
}

} // namespace

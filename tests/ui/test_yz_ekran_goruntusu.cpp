// Pictures of both new-case pages after an AI fill from the local AI peer, with the main window started
// as the program starts it (its own store on a fresh program folder whose mirvelta.ini names the peer),
// in the light and the dark appearance. Runs only when MIRVELTA_EKRAN_GORUNTUSU names a folder for the
// PNG files; otherwise it is skipped.
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "core/yapay_zeka/ai_manager.h"
#include "kabuk_yardimci.h"
#include "peers/yz_sunucusu.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/mod_sayfalari/mod_yeni_dosya.h"

#include "../core/udf_zip_yardim.h"

#include <QDir>
#include <QTcpServer>

#include "arka_plani_bekle.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

const char* const ARB_YANITI = R"({"bassavcilik": "İzmir Arabuluculuk Bürosu", "sorusturma_no": "2024/1187",
  "uzlastirma_no": "2024/552", "basvuru_tarihi": "05.03.2024",
  "suc": "Kira İlişkisinden Kaynaklanan Uyuşmazlık",
  "konu_ozeti": "KİRA BEDELİNİN ÖDENMEMESİ NEDENİYLE birikmiş kira alacağının tahsili talebi",
  "taraflar": [
    {"tur": "Başvurucu", "ad_soyad": "Ayşe Kaya", "tckn": "12345678901", "telefon": "0532 111 22 33",
     "adres": "ATATÜRK CAD. NO:5 D:3 KONAK izmir", "vekil": "Avukat: Ali Veli", "vekil_tel": "0533 444 55 66"},
    {"tur": "Karşı Taraf", "ad_soyad": "Bora Yılmaz", "tckn": "10987654321", "telefon": "0544 777 88 99",
     "adres": "KORDON BOYU NO:12 ALSANCAK izmir", "vekil": "", "vekil_tel": ""}]})";

const char* const UZL_YANITI =
    R"({"bassavcilik": "Ankara Cumhuriyet Başsavcılığı", "sorusturma_no": "2024/18432",
  "uzlastirma_no": "2024/907", "esas_no": "", "suc": "Hakaret", "gorev_tarihi": "05.03.2024",
  "konu_ozeti": "Müşteki Ayşe Kaya'nın, şüpheli Mehmet Demir tarafından 01.02.2024 tarihinde iş yerinde sözlü olarak hakarete uğradığı anlaşılmıştır.",
  "taraflar": [
    {"tur": "Müşteki", "ad_soyad": "Ayşe Kaya", "tckn": "12345678901", "baba": "Ahmet", "anne": "Fatma",
     "dogum": "12.04.1988", "adres": "Kızılay Mah. Atatürk Blv. No:10 Çankaya/Ankara", "telefon": "0532 111 22 33", "vekil": ""},
    {"tur": "Şüpheli", "ad_soyad": "Mehmet Demir", "tckn": "10987654321", "baba": "Hasan", "anne": "Emine",
     "dogum": "03.09.1985", "adres": "Bahçelievler Mah. 7. Cad. No:3 Çankaya/Ankara", "telefon": "0544 777 88 99", "vekil": "Av. Zeynep Ak"}]})";

TEST(YzEkranGoruntusu, YeniDosyaSayfalariYzDoldurmasindanSonra) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    test::TestCA ca;
    test::TestYzSunucusu yz(ca);
    QTcpServer sinama;
    ASSERT_TRUE(sinama.listen(QHostAddress::LocalHost, 0));
    test::Kabuk k;
    const QString ca_yolu = k.ortam.yol(QStringLiteral("ca.pem"));
    ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ca_yolu));
    ASSERT_TRUE(test::dosya_yaz(
        QDir(k.ortam.program()).filePath(QStringLiteral("mirvelta.ini")),
        "[kurulum]\nGUNCELLEME_SUNUCUSU=127.0.0.1:9\nDRIVE_API_ADRESI=https://127.0.0.1:9\n"
        "YZ_SUNUCUSU=" +
            yz.makine().toLatin1() + "\nCA_DOSYASI=" + ca_yolu.toUtf8() +
            "\nINTERNET_SINAMA_ADRESI=127.0.0.1:" + QByteArray::number(sinama.serverPort()) + "\n"));
    DBManager depo;
    ASSERT_TRUE(depo.ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(),
                                 QStringLiteral("AIzaEkranGoruntusuAnahtari0123456789ab")));
    k.b = ui::program_baglantilari(depo);
    k.b.kontrol_beklemesi_ms = 0;
    k.b.asama_beklemesi_ms = 0;
    k.b.sureci_bitir = [](int, bool) {};
    AIManager::hata_gosterici_ayarla([](const QString& b, const QString& m) { ui::modern_showerror(b, m); });
    k.baslat();
    k.app->resize(1500, 950);

    const QString belge = k.ortam.yol(QStringLiteral("belgeler/basvuru.udf"));
    QDir().mkpath(QFileInfo(belge).absolutePath());
    ASSERT_TRUE(test::udf_zip_yaz(
        belge,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA["
        "BAŞVURU TUTANAĞI\nBaşvuru No: 2024/1187\nArabuluculuk Dosya No: 2024/552\nBaşvurucu: Ayşe Kaya\n"
        "Karşı Taraf: Bora Yılmaz\nDOSYA TÜRÜ: Kira İlişkisinden Kaynaklanan Uyuşmazlık"
        "]]></content></template>"));

    for (const bool koyu : {false, true}) {
        ui::Tema::ornek().uygula(koyu);
        for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
            const ModTanimi& m = mod_tanimi(mod);
            k.app->aktif_modu_ayarla(mod);
            k.app->show_frame(m.yeni_dosya);
            auto* s = qobject_cast<ui::ModYeniDosyaSayfasi*>(k.app->frames.value(m.yeni_dosya).data());
            ASSERT_TRUE(s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return s->isVisible(); }, 5000));
            QTest::qWait(50); // the page's on_show (5 ms) empties the form before it is filled
            s->dosya_birakildi({belge});
            EXPECT_TRUE(test::arka_plani_bekle(*s));
            const QString kok = QStringLiteral("%1/%2_%3")
                                    .arg(hedef,
                                         mod == CalismaModu::Arabuluculuk ? QStringLiteral("arabuluculuk")
                                                                          : QStringLiteral("uzlastirma"),
                                         koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
            // The waiting status while the peer holds its answer back a moment.
            yz.yanit_ekle(QString::fromUtf8(mod == CalismaModu::Arabuluculuk ? ARB_YANITI : UZL_YANITI),
                          1500);
            QTest::mouseClick(s->btn_ai_ayristir, Qt::LeftButton);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return s->lbl_drop->text().startsWith(QStringLiteral("⏳")); }, 10'000));
            ASSERT_TRUE(s->lbl_drop->grab().save(kok + QStringLiteral("_bekliyor.png")));
            const QString bitti = mod == CalismaModu::Arabuluculuk
                                      ? QStringLiteral("✅ AI (Arabuluculuk) Tamamlandı")
                                      : QStringLiteral("✅ 2 Kişi Bulundu");
            ASSERT_TRUE(QTest::qWaitFor([&] { return s->lbl_drop->text() == bitti; }, 30'000));
            QTest::qWait(300);
            const QString ad = QStringLiteral("%1/%2_%3")
                                   .arg(hedef,
                                        mod == CalismaModu::Arabuluculuk ? QStringLiteral("arabuluculuk")
                                                                         : QStringLiteral("uzlastirma"),
                                        koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
            // With the success box (conciliation shows one), then the page alone once it is closed.
            bool kutu = false;
            for (ui::ModernAlert* a : k.app->findChildren<ui::ModernAlert*>()) {
                if (!a->kapatildi()) {
                    if (!kutu) {
                        ASSERT_TRUE(k.app->grab().save(ad + QStringLiteral("_kutu.png")));
                    }
                    kutu = true;
                    a->btn_tamam()->click();
                }
            }
            QTest::qWait(300);
            ASSERT_TRUE(k.app->grab().save(ad + QStringLiteral(".png")));
        }
    }
    AIManager::hata_gosterici_ayarla({});
}

} // namespace

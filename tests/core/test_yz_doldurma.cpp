// The AI fill of the new-case pages without a window: the checks of each press per mode, the status
// texts, the mapping of a record into each mode's form, and the press-number rule.
#include "core/modeller/yz_doldurma.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::yeni_dosya;

namespace {

constexpr CalismaModu ARB = CalismaModu::Arabuluculuk;
constexpr CalismaModu UZL = CalismaModu::Uzlastirma;
const QString ANAHTAR = QStringLiteral("AIzaTestAnahtari0123456789abcdefghijklm");

class YzDoldurma : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;

    // Loads one document whose text makes the trimmed combined text exactly `uzunluk` code points long
    // (0: no document). The conciliation header alone is 98 code points long.
    void belge_yukle(YeniDosyaFormu& f, qsizetype uzunluk, const QString& ad = QStringLiteral("a.udf")) {
        if (uzunluk == 0) {
            return;
        }
        const QString yol = ortam.yol(QStringLiteral("belgeler/") + ad);
        QDir().mkpath(QFileInfo(yol).absolutePath());
        ASSERT_TRUE(
            test::udf_zip_yaz(yol, "<?xml version=\"1.0\"?><template><content>x</content></template>"));
        f.read_file(yol, true);
        const qsizetype baslik = f.birlesik_metin().toUcs4().size() - 1;
        ASSERT_GE(uzunluk, baslik + 1);
        const QByteArray metin = QByteArray(uzunluk - baslik, 'x');
        ASSERT_TRUE(test::udf_zip_yaz(yol, "<?xml version=\"1.0\"?><template><content>" + metin +
                                               "</content></template>"));
        f.read_file(yol, true);
        ASSERT_EQ(f.birlesik_metin().toUcs4().size(), uzunluk);
    }
};

YzDosyaVerisi json(const char* metin) {
    return YzDosyaVerisi::parse(metin);
}

TEST_F(YzDoldurma, BaslatmaDenetimleriModaGore) {
    struct Durum {
        CalismaModu mod;
        YzIslem islem;
        qsizetype uzunluk;
        bool anahtar;
        QString uyari; // "başlık|metin", empty: none
        bool baslar;
        QString durum; // the load button's text after the press
    };
    const QString YUKLU = QStringLiteral("✅ Yüklendi: a.udf");
    const QString BOS = QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)");
    const QList<Durum> durumlar = {
        {ARB, YzIslem::Ozet, 19, true, {}, false, YUKLU},
        {ARB, YzIslem::Ozet, 20, false, {}, true, QStringLiteral("⏳ Özetleniyor...")},
        {UZL, YzIslem::Ozet, 0, true, QStringLiteral("Uyarı|Analiz için yeterli metin yok."), false, BOS},
        {UZL, YzIslem::Ozet, 99, false, QStringLiteral("Eksik Anahtar|Lütfen API anahtarını girin."), false,
         YUKLU},
        {UZL, YzIslem::Ozet, 99, true, {}, true, YUKLU},
        {ARB, YzIslem::Veri, 49, true, QStringLiteral("Uyarı|AI analizi için metin çok kısa veya boş."),
         false, YUKLU},
        {ARB, YzIslem::Veri, 50, false, {}, true, QStringLiteral("⏳ AI (Arabuluculuk) Çözümlüyor...")},
        {UZL, YzIslem::Veri, 0, true, QStringLiteral("Uyarı|Yetersiz metin."), false, BOS},
        {UZL, YzIslem::Veri, 99, false, QStringLiteral("Eksik Anahtar|API Anahtarı giriniz."), false, YUKLU},
        {UZL, YzIslem::Veri, 99, true, {}, true, YUKLU},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(d.mod == ARB ? "arb" : "uzl", d.islem == YzIslem::Ozet ? "özet" : "veri")
                         .arg(d.uzunluk)
                         .arg(d.anahtar)
                         .toStdString());
        YeniDosyaFormu f(d.mod);
        belge_yukle(f, d.uzunluk);
        const QString anahtar = d.anahtar ? ANAHTAR : QString();
        const YzBaslangic b =
            d.islem == YzIslem::Ozet ? ai_ozet_baslat(f, anahtar) : ai_veri_baslat(f, anahtar);
        EXPECT_EQ(b.mesaj ? b.mesaj->baslik + QStringLiteral("|") + b.mesaj->metin : QString(), d.uyari);
        EXPECT_EQ(b.baslar, d.baslar);
        EXPECT_EQ(f.yukle_durumu().metin, d.durum);
        if (b.baslar) {
            EXPECT_EQ(b.metin, f.birlesik_metin());
            EXPECT_EQ(b.internet_sinanir, d.mod == UZL);
            EXPECT_TRUE(f.yz_guncel(d.islem, b.no));
        }
    }
    // The mediation data status is purple, every other waiting status orange.
    YeniDosyaFormu f(ARB);
    belge_yukle(f, 120);
    ai_veri_baslat(f, {});
    EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Mor);
    ai_ozet_baslat(f, {});
    EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Turuncu);
}

TEST_F(YzDoldurma, InternetSinamasininSonucu) {
    for (const YzIslem islem : {YzIslem::Ozet, YzIslem::Veri}) {
        YeniDosyaFormu f(UZL);
        belge_yukle(f, 120);
        const YzBaslangic b =
            islem == YzIslem::Ozet ? ai_ozet_baslat(f, ANAHTAR) : ai_veri_baslat(f, ANAHTAR);
        const YzAdim yok = internet_sonucu(f, islem, b.no, false);
        EXPECT_TRUE(yok.uygulandi);
        EXPECT_FALSE(yok.devam);
        EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("❌ İnternet Yok"));
        EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Kirmizi);
        // The summary adds an error box, the data action only the status.
        ASSERT_EQ(yok.mesajlar.size(), islem == YzIslem::Ozet ? 1 : 0);
        if (islem == YzIslem::Ozet) {
            EXPECT_EQ(yok.mesajlar.at(0).baslik, QStringLiteral("Hata"));
            EXPECT_EQ(yok.mesajlar.at(0).metin, QStringLiteral("İnternet bağlantısı yok."));
        }
        const YzAdim var = internet_sonucu(f, islem, b.no, true);
        EXPECT_TRUE(var.devam);
        EXPECT_EQ(f.yukle_durumu().metin, islem == YzIslem::Ozet
                                              ? QStringLiteral("⏳ Yapay Zeka Özeti Hazırlıyor...")
                                              : QStringLiteral("⏳ Yapay Zeka Çözümlüyor..."));
        EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Turuncu);
    }
}

TEST_F(YzDoldurma, ArabuluculukKaydiFormaGirer) {
    YeniDosyaFormu f(ARB);
    belge_yukle(f, 120);
    f.alan_ayarla(QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("01.01.2024"));
    f.konu_ayarla(QStringLiteral("eski konu"));
    TarafGirdisi elle;
    elle.ad_soyad = QStringLiteral("Elle Eklenen");
    f.taraflar_ayarla({elle});
    const YzBaslangic b = ai_veri_baslat(f, {});
    const YzAdim a = veri_sonucu(f, b.no, json(R"({
        "bassavcilik": "İzmir Arabuluculuk Bürosu", "sorusturma_no": 2024123, "uzlastirma_no": "2024/55",
        "basvuru_tarihi": "05.03.2024", "gorev_tarihi": "06.03.2024", "uyusmazlik": "",
        "uyusmazlik_turu": "Kira", "suc": "Diğer", "konu_ozeti": "", "ozet": "KİRA BEDELİNİN tahsili izmir talebi",
        "taraflar": [
            {"tur": "Başvurucu", "ad_soyad": "Ayşe Kaya", "tckn": 12345678901, "adres": "ATATÜRK CAD. NO:5 konak izmir",
             "telefon": "0532 111 22 33", "vekil": "Avukat: Ali Veli", "vekil_tel": "0533", "vekil_mail": "a@b.tr"},
            "bir metin", 7, null,
            {"ad_soyad": "Bora Yılmaz", "vekil": "Av. Ali Veli"},
            {"tur": null, "ad_soyad": "Can Er", "vekil": "Avukat: Ali: Veli", "baba": "Baba Adı"}
        ]})"));
    EXPECT_TRUE(a.uygulandi);
    EXPECT_TRUE(a.mesajlar.isEmpty());
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QStringLiteral("İzmir Arabuluculuk Bürosu"));
    EXPECT_EQ(f.alan(QStringLiteral("sorusturma_no")), QStringLiteral("2024123"));
    EXPECT_EQ(f.alan(QStringLiteral("uzlastirma_no")), QStringLiteral("2024/55"));
    EXPECT_EQ(f.alan(QStringLiteral("basvuru_tarihi")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(f.alan(QStringLiteral("gorevlendirme_tarihi")), QString()); // emptied, not filled
    EXPECT_EQ(f.alan(QStringLiteral("uyusmazlik_turu")), QStringLiteral("Kira"));
    EXPECT_EQ(f.konu(), QStringLiteral("Kira Bedelinin Tahsili İZMİR Talebi"));
    EXPECT_EQ(f.arb_turu(), QString());
    ASSERT_EQ(f.taraflar().size(), 3); // the four elements that are no object are skipped
    const TarafGirdisi& t0 = f.taraflar().at(0);
    EXPECT_EQ(t0.tur, QStringLiteral("Başvurucu"));
    EXPECT_EQ(t0.tckn, QStringLiteral("12345678901"));
    EXPECT_EQ(t0.adres, QStringLiteral("Atatürk Cad. No:5 Konak İZMİR"));
    EXPECT_EQ(t0.vekil_turu, QStringLiteral("Avukat"));
    EXPECT_EQ(t0.vekil, QStringLiteral("Ali Veli"));
    EXPECT_EQ(t0.vekil_tel, QStringLiteral("0533"));
    EXPECT_EQ(t0.vekil_mail, QStringLiteral("a@b.tr"));
    EXPECT_EQ(f.taraflar().at(1).tur, QStringLiteral("Taraf"));
    EXPECT_EQ(f.taraflar().at(1).vekil_turu, QString());
    EXPECT_EQ(f.taraflar().at(1).vekil, QStringLiteral("Av. Ali Veli"));
    EXPECT_EQ(f.taraflar().at(2).tur, QStringLiteral("Taraf"));
    EXPECT_EQ(f.taraflar().at(2).vekil_turu, QStringLiteral("Avukat"));
    EXPECT_EQ(f.taraflar().at(2).vekil, QStringLiteral("Ali: Veli"));
    EXPECT_EQ(f.taraflar().at(2).baba, QString());
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ AI (Arabuluculuk) Tamamlandı"));
    EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Yesil);
    EXPECT_EQ(f.belgeler().size(), 1); // the documents stay

    // The dispute type: the first non-empty of uyusmazlik, uyusmazlik_turu, suc; the subject from konu_ozeti.
    const YzBaslangic b2 = ai_veri_baslat(f, {});
    veri_sonucu(f, b2.no,
                json(R"({"uyusmazlik": "İşçi Alacağı", "suc": "x", "konu_ozeti": "ücret alacağı talebi",
                                   "ozet": "başka"})"));
    EXPECT_EQ(f.alan(QStringLiteral("uyusmazlik_turu")), QStringLiteral("İşçi Alacağı"));
    EXPECT_EQ(f.konu(), QStringLiteral("Ücret Alacağı Talebi"));
    EXPECT_TRUE(f.taraflar().isEmpty()); // no list: the hand-made parties are gone too
    const YzBaslangic b3 = ai_veri_baslat(f, {});
    veri_sonucu(f, b3.no, json(R"({"suc": "Diğer tür", "taraflar": {"tur": "Başvurucu"}})"));
    EXPECT_EQ(f.alan(QStringLiteral("uyusmazlik_turu")), QStringLiteral("Diğer tür"));
    EXPECT_EQ(f.konu(), QString());
    EXPECT_TRUE(f.taraflar().isEmpty());
}

TEST_F(YzDoldurma, UzlastirmaKaydiFormaGirer) {
    YeniDosyaFormu f(UZL);
    belge_yukle(f, 120);
    const YzBaslangic b = ai_veri_baslat(f, ANAHTAR);
    const YzAdim a = veri_sonucu(f, b.no, json(R"({
        "bassavcilik": "Ankara Cumhuriyet Başsavcılığı", "sorusturma_no": "2024/100", "uzlastirma_no": "2024/7",
        "esas_no": "2024/3 E.", "suc": "Hakaret", "gorev_tarihi": "05.03.2024", "basvuru_tarihi": "01.01.2024",
        "konu_ozeti": "Müştekiler AYŞE'nin olay üzerine...", "ozet": "kullanılmaz",
        "taraflar": [
            {"tur": "Müşteki", "ad_soyad": "AYŞE KAYA", "tckn": "1", "baba": "Ali", "anne": "Fatma",
             "dogum": "01.01.1990", "adres": "ATATÜRK CAD. izmir", "telefon": "0532", "vekil": "Avukat: Ali Veli",
             "vekil_tel": "0533"},
            {"ad_soyad": "Mehmet", "dogum": 1990.5}
        ]})"));
    EXPECT_TRUE(a.uygulandi);
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QStringLiteral("Ankara Cumhuriyet Başsavcılığı"));
    EXPECT_EQ(f.alan(QStringLiteral("esas_no")), QStringLiteral("2024/3 E."));
    EXPECT_EQ(f.alan(QStringLiteral("suc")), QStringLiteral("Hakaret"));
    EXPECT_EQ(f.alan(QStringLiteral("gorevlendirme_tarihi")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(f.konu(), QStringLiteral("Müştekiler AYŞE'nin olay üzerine...")); // unchanged
    ASSERT_EQ(f.taraflar().size(), 2);
    const TarafGirdisi& t0 = f.taraflar().at(0);
    EXPECT_EQ(t0.adres, QStringLiteral("ATATÜRK CAD. izmir"));
    EXPECT_EQ(t0.vekil, QStringLiteral("Avukat: Ali Veli"));
    EXPECT_EQ(t0.vekil_turu, QString());
    EXPECT_EQ(t0.vekil_tel, QString());
    EXPECT_EQ(t0.baba, QStringLiteral("Ali"));
    EXPECT_EQ(t0.anne, QStringLiteral("Fatma"));
    EXPECT_EQ(t0.dogum, QStringLiteral("01.01.1990"));
    EXPECT_EQ(f.taraflar().at(1).tur, QString()); // no default role in conciliation
    EXPECT_EQ(f.taraflar().at(1).dogum, QStringLiteral("1990.5"));
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ 2 Kişi Bulundu"));
    ASSERT_EQ(a.mesajlar.size(), 1);
    EXPECT_EQ(a.mesajlar.at(0).baslik, QStringLiteral("AI Başarılı"));
    EXPECT_EQ(a.mesajlar.at(0).metin, QStringLiteral("Analiz tamamlandı."));

    const YzBaslangic b2 = ai_veri_baslat(f, ANAHTAR);
    veri_sonucu(f, b2.no, json(R"({"taraflar": ["x"]})"));
    EXPECT_TRUE(f.taraflar().isEmpty());
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ 0 Kişi Bulundu"));
    EXPECT_EQ(f.alan(QStringLiteral("suc")), QString());
}

TEST_F(YzDoldurma, BosSonucVeBasarisizOzet) {
    for (const CalismaModu mod : {ARB, UZL}) {
        YeniDosyaFormu f(mod);
        belge_yukle(f, 120);
        f.konu_ayarla(QStringLiteral("kullanıcının konusu"));
        const YzBaslangic b = ai_veri_baslat(f, ANAHTAR);
        const YzAdim a = veri_sonucu(f, b.no, std::nullopt);
        EXPECT_EQ(f.yukle_durumu().metin, mod == ARB ? QStringLiteral("⚠️ AI Sonuç Döndüremedi")
                                                     : QStringLiteral("❌ İşlem Başarısız"));
        EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Kirmizi);
        ASSERT_EQ(a.mesajlar.size(), mod == ARB ? 0 : 1);
        if (mod == UZL) {
            EXPECT_EQ(a.mesajlar.at(0).baslik, QStringLiteral("AI Hatası"));
            EXPECT_EQ(a.mesajlar.at(0).metin, QStringLiteral("Veri ayrıştırılamadı."));
        }
        EXPECT_EQ(f.konu(), QStringLiteral("kullanıcının konusu"));

        // An answer that is not an object fails the same way and clears nothing.
        f.alan_ayarla(QStringLiteral("sorusturma_no"), QStringLiteral("2024/77"));
        for (const YzDosyaVerisi& degil : {YzDosyaVerisi::array({YzDosyaVerisi{{"sorusturma_no", "1"}}}),
                                           YzDosyaVerisi("metin"), YzDosyaVerisi(42)}) {
            const YzBaslangic b2 = ai_veri_baslat(f, ANAHTAR);
            const YzAdim a2 = veri_sonucu(f, b2.no, degil);
            EXPECT_TRUE(a2.uygulandi);
            EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Kirmizi);
            EXPECT_EQ(f.alan(QStringLiteral("sorusturma_no")), QStringLiteral("2024/77")) << degil.dump();
            EXPECT_EQ(f.konu(), QStringLiteral("kullanıcının konusu"));
        }

        // A failed summary keeps the subject, shows the failure status and a "Hata" box with the reason.
        const YzBaslangic o = ai_ozet_baslat(f, ANAHTAR);
        const YzAdim h = ozet_sonucu(f, o.no, {false, QStringLiteral("Hata: Metin çok kısa.")});
        EXPECT_EQ(f.konu(), QStringLiteral("kullanıcının konusu"));
        EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Kirmizi);
        ASSERT_EQ(h.mesajlar.size(), 1);
        EXPECT_EQ(h.mesajlar.at(0).baslik, QStringLiteral("Hata"));
        EXPECT_EQ(h.mesajlar.at(0).metin, QStringLiteral("Hata: Metin çok kısa."));

        const YzBaslangic o2 = ai_ozet_baslat(f, ANAHTAR);
        const YzAdim ok =
            ozet_sonucu(f, o2.no, {true, QStringLiteral("Müşteki X'in, Şüpheli Y tarafından...")});
        EXPECT_EQ(f.konu(), QStringLiteral("Müşteki X'in, Şüpheli Y tarafından..."));
        EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ Özet Hazır"));
        EXPECT_EQ(f.yukle_durumu().renk, YukleRengi::Yesil);
        ASSERT_EQ(ok.mesajlar.size(), mod == ARB ? 0 : 1);
        if (mod == UZL) {
            EXPECT_EQ(ok.mesajlar.at(0).baslik, QStringLiteral("AI Tamamlandı"));
            EXPECT_EQ(ok.mesajlar.at(0).metin, QStringLiteral("Özet eklendi."));
        }
    }
}

TEST_F(YzDoldurma, EskiBasislarinSonucuAtilir) {
    YeniDosyaFormu f(ARB);
    belge_yukle(f, 120);
    const auto kayit = json(R"({"bassavcilik": "Eski Büro"})");

    // A newer press of the same action: the older result is dropped whichever comes first.
    const quint64 eski = ai_veri_baslat(f, {}).no;
    const quint64 yeni = ai_veri_baslat(f, {}).no;
    EXPECT_FALSE(veri_sonucu(f, eski, kayit).uygulandi);
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QString());
    EXPECT_TRUE(veri_sonucu(f, yeni, json(R"({"bassavcilik": "Yeni Büro"})")).uygulandi);
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QStringLiteral("Yeni Büro"));
    EXPECT_FALSE(veri_sonucu(f, eski, kayit).uygulandi);
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QStringLiteral("Yeni Büro"));

    // A summary press does not drop a running data request, and the reverse.
    const quint64 veri = ai_veri_baslat(f, {}).no;
    const quint64 ozet = ai_ozet_baslat(f, {}).no;
    EXPECT_TRUE(veri_sonucu(f, veri, kayit).uygulandi);
    EXPECT_TRUE(ozet_sonucu(f, ozet, {true, QStringLiteral("Özet.")}).uygulandi);
    EXPECT_EQ(f.konu(), QStringLiteral("Özet."));

    // The page's reset, loading a document and removing one drop every running request.
    const QList<std::function<void()>> degisiklikler = {
        [&] { f.sayfayi_komple_temizle(false); },
        [&] { belge_yukle(f, 130, QStringLiteral("b.udf")); },
        [&] {
            belge_yukle(f, 130, QStringLiteral("c.udf"));
            f.dialog_secimi({ortam.yol(QStringLiteral("belgeler/a.udf"))});
        },
        [&] { f.evrak_kaldir(f.belgeler().constLast()); },
    };
    for (const auto& degistir : degisiklikler) {
        if (f.belgeler().isEmpty()) {
            belge_yukle(f, 130);
        }
        const quint64 v = ai_veri_baslat(f, {}).no;
        const quint64 o = ai_ozet_baslat(f, {}).no;
        ASSERT_NE(v, 0u);
        degistir();
        const QString konu = f.konu();
        EXPECT_FALSE(veri_sonucu(f, v, kayit).uygulandi);
        EXPECT_FALSE(ozet_sonucu(f, o, {true, QStringLiteral("Geç özet.")}).uygulandi);
        EXPECT_FALSE(internet_sonucu(f, YzIslem::Veri, v, true).uygulandi);
        EXPECT_EQ(f.konu(), konu);
    }
    // The rule-based auto-fill keeps the running requests: it fills from the same documents.
    const quint64 v = ai_veri_baslat(f, {}).no;
    f.verileri_cek();
    EXPECT_TRUE(veri_sonucu(f, v, kayit).uygulandi);
}

TEST(YzDegeri, HerTurYaziliBicimiyle) {
    const auto k = YzDosyaVerisi::parse(R"({"a": "metin", "b": 12, "c": 1.5, "d": true, "e": null,
                                            "f": [1, "x"], "g": {"h": 1}})");
    EXPECT_EQ(yz_degeri(k, "a"), QStringLiteral("metin"));
    EXPECT_EQ(yz_degeri(k, "b"), QStringLiteral("12"));
    EXPECT_EQ(yz_degeri(k, "c"), QStringLiteral("1.5"));
    EXPECT_EQ(yz_degeri(k, "d"), QStringLiteral("true"));
    EXPECT_EQ(yz_degeri(k, "e"), QString());
    EXPECT_EQ(yz_degeri(k, "f"), QStringLiteral("[1,\"x\"]"));
    EXPECT_EQ(yz_degeri(k, "g"), QStringLiteral("{\"h\":1}"));
    EXPECT_EQ(yz_degeri(k, "yok"), QString());
    EXPECT_EQ(yz_degeri(YzDosyaVerisi::parse("[1]"), "a"), QString());
}

} // namespace

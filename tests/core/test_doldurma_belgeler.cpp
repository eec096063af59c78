// Both auto-fill engines over whole documents as the offices send them (tests/data/doldurma/belgeler):
// referral letters, proposal forms and court letters for conciliation, applications of each mediation
// kind. Every NAME.txt has a NAME.beklenen.json with the case fields and the parties a careful clerk
// would enter from it. The test prints, per document and in total, how many fields and party values the
// engine got right, and fails on every value that differs. Where the rules are known to fall short of
// the clerk's value, "kural_sonucu" holds what they give ("alan" or "taraf<N>.anahtar"): the value still
// counts as wrong, and the test checks that the rules keep giving exactly that.
//
// Party values are compared by position: a party that is dropped, invented or merged shifts the list and
// counts every value it touches as missed. Beside the share right, the test prints the share of wrong
// values: filled, but not what the clerk would type (a wrong value costs the clerk more than an empty
// field). The documents of belgeler_ayrilmis are a control set, not used to shape the rules, and are
// reported on their own.

#include "core/doldurma/metin_bicimi.h"
#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <iostream>

using namespace mirvelta::doldurma;

namespace {

struct Sayim {
    int alan_dogru = 0;
    int alan_yanlis = 0;
    int alan_toplam = 0;
    int deger_dogru = 0;
    int deger_yanlis = 0;
    int deger_toplam = 0;
    // The same values with each expected party matched to the found party of its name or number, so
    // that a dropped or invented party costs only its own values.
    int eslesen_dogru = 0;
    int eslesen_toplam = 0;

    Sayim& operator+=(const Sayim& o) {
        alan_dogru += o.alan_dogru;
        alan_yanlis += o.alan_yanlis;
        alan_toplam += o.alan_toplam;
        deger_dogru += o.deger_dogru;
        deger_yanlis += o.deger_yanlis;
        deger_toplam += o.deger_toplam;
        eslesen_dogru += o.eslesen_dogru;
        eslesen_toplam += o.eslesen_toplam;
        return *this;
    }
};

QString yuzde(int pay, int payda) {
    return payda == 0 ? QStringLiteral("-") : QString::number(100.0 * pay / payda, 'f', 1) + u'%';
}

QString klasor_yolu(const QString& klasor) {
    return QStringLiteral(MIRVELTA_TEST_VERI "/doldurma/") + klasor;
}

QString taraf_degeri(const TarafGirdisi& t, const QString& anahtar) {
    static const QHash<QString, QString TarafGirdisi::*> alanlar = {
        {QStringLiteral("tur"), &TarafGirdisi::tur},
        {QStringLiteral("tckn"), &TarafGirdisi::tckn},
        {QStringLiteral("ad_soyad"), &TarafGirdisi::ad_soyad},
        {QStringLiteral("telefon"), &TarafGirdisi::telefon},
        {QStringLiteral("adres"), &TarafGirdisi::adres},
        {QStringLiteral("vekil"), &TarafGirdisi::vekil},
        {QStringLiteral("vekil_tel"), &TarafGirdisi::vekil_tel},
        {QStringLiteral("baba"), &TarafGirdisi::baba},
        {QStringLiteral("anne"), &TarafGirdisi::anne},
        {QStringLiteral("dogum"), &TarafGirdisi::dogum},
    };
    return t.*alanlar.value(anahtar);
}

Sayim belgeyi_dene(const QString& klasor, const QString& ad) {
    QFile metin_dosyasi(klasor_yolu(klasor) + u'/' + ad + QStringLiteral(".txt"));
    QFile beklenen_dosyasi(klasor_yolu(klasor) + u'/' + ad + QStringLiteral(".beklenen.json"));
    EXPECT_TRUE(metin_dosyasi.open(QIODevice::ReadOnly)) << ad.toStdString();
    EXPECT_TRUE(beklenen_dosyasi.open(QIODevice::ReadOnly)) << ad.toStdString();
    const QString metin = QString::fromUtf8(metin_dosyasi.readAll());
    QJsonParseError hata;
    const QJsonObject beklenen = QJsonDocument::fromJson(beklenen_dosyasi.readAll(), &hata).object();
    EXPECT_EQ(hata.error, QJsonParseError::NoError)
        << ad.toStdString() << ": " << hata.errorString().toStdString();

    const bool arabuluculuk = ad.startsWith(QStringLiteral("arb_"));
    const DoldurmaSonucu s = arabuluculuk ? verileri_cek_arb(metin, {}) : verileri_cek_uzl(metin);
    // The mediation engine passes subjects and addresses through the page's word formatter; the expected
    // values are written as in the document.
    auto bicimli = [arabuluculuk](const QString& deger) {
        return arabuluculuk ? format_metin(deger) : deger;
    };

    const QJsonObject kural = beklenen.value(QStringLiteral("kural_sonucu")).toObject();
    // Counts the value and checks it against the clerk's value or, for a known shortfall, the rules' own.
    auto karsilastir = [&](const QString& yer, const QString& istenen, const QString& bulunan, int& dogru,
                           int& yanlis, int& toplam) {
        ++toplam;
        dogru += istenen == bulunan ? 1 : 0;
        yanlis += istenen != bulunan && !bulunan.isEmpty() ? 1 : 0;
        if (istenen == bulunan && kural.contains(yer)) {
            ADD_FAILURE() << ad.toStdString() << " " << yer.toStdString()
                          << "\n  kural_sonucu artık gereksiz: kurallar katibin değerini veriyor";
            return;
        }
        const QString olmasi_gereken = kural.contains(yer) ? kural.value(yer).toString() : istenen;
        if (olmasi_gereken != bulunan) {
            ADD_FAILURE() << ad.toStdString() << " " << yer.toStdString()
                          << "\n  beklenen: " << olmasi_gereken.toStdString()
                          << "\n  bulunan:  " << bulunan.toStdString();
        }
    };

    Sayim say;
    const QJsonObject alanlar = beklenen.value(QStringLiteral("alanlar")).toObject();
    const QStringList alan_adlari =
        arabuluculuk
            ? QStringList{"bassavcilik", "sorusturma_no", "basvuru_tarihi", "uyusmazlik_turu", "konu"}
            : QStringList{"bassavcilik",          "sorusturma_no", "uzlastirma_no", "esas_no",
                          "gorevlendirme_tarihi", "suc",           "konu"};
    for (const QString& alan : alan_adlari) {
        QString istenen = alanlar.value(alan).toString();
        const QString bulunan =
            alan == QStringLiteral("konu") ? s.konu.value_or(QString()) : s.alanlar.value(alan);
        if (alan == QStringLiteral("konu")) {
            istenen = bicimli(istenen);
        }
        // The court's docket number counts only where a document carries one.
        if (alan == QStringLiteral("esas_no") && istenen.isEmpty() && bulunan.isEmpty() &&
            !kural.contains(alan)) {
            continue;
        }
        karsilastir(alan, istenen, bulunan, say.alan_dogru, say.alan_yanlis, say.alan_toplam);
    }

    const QJsonArray taraflar = beklenen.value(QStringLiteral("taraflar")).toArray();
    const QStringList anahtarlar =
        arabuluculuk
            ? QStringList{"tur", "ad_soyad", "tckn", "adres", "telefon", "vekil", "vekil_tel"}
            : QStringList{"tur", "ad_soyad", "tckn", "baba", "anne", "dogum", "adres", "telefon", "vekil"};
    const qsizetype n = std::max<qsizetype>(taraflar.size(), s.taraflar_listesi.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QJsonObject istenen_taraf = i < taraflar.size() ? taraflar[i].toObject() : QJsonObject();
        const TarafGirdisi bulunan_taraf = s.taraflar_listesi.value(i);
        for (const QString& anahtar : anahtarlar) {
            QString istenen = istenen_taraf.value(anahtar).toString();
            if (anahtar == QStringLiteral("adres")) {
                istenen = bicimli(istenen);
            }
            const QString bulunan = taraf_degeri(bulunan_taraf, anahtar);
            const QString yer = QStringLiteral("taraf%1.").arg(i + 1) + anahtar;
            if (istenen.isEmpty() && bulunan.isEmpty()) {
                if (kural.contains(yer)) {
                    ADD_FAILURE() << ad.toStdString() << " " << yer.toStdString()
                                  << "\n  kural_sonucu artık gereksiz: kurallar katibin değerini veriyor";
                }
                continue;
            }
            karsilastir(yer, istenen, bulunan, say.deger_dogru, say.deger_yanlis, say.deger_toplam);
        }
    }
    // A known shortfall recorded for a party the rules no longer invent is stale as well.
    for (auto it = kural.begin(); it != kural.end(); ++it) {
        static const QRegularExpression taraf_yeri(QStringLiteral("^taraf(\\d+)\\."));
        const QRegularExpressionMatch m = taraf_yeri.match(it.key());
        if (m.hasMatch() && m.captured(1).toInt() > n) {
            ADD_FAILURE() << ad.toStdString() << " " << it.key().toStdString()
                          << "\n  kural_sonucu artık gereksiz: kurallar katibin değerini veriyor";
        }
    }
    // Matched count.
    QList<bool> kullanildi(s.taraflar_listesi.size(), false);
    auto degerleri_say = [&](const QJsonObject& istenen_taraf, const TarafGirdisi& bulunan_taraf) {
        for (const QString& anahtar : anahtarlar) {
            QString istenen = istenen_taraf.value(anahtar).toString();
            if (anahtar == QStringLiteral("adres")) {
                istenen = bicimli(istenen);
            }
            const QString bulunan = taraf_degeri(bulunan_taraf, anahtar);
            if (!istenen.isEmpty() || !bulunan.isEmpty()) {
                ++say.eslesen_toplam;
                say.eslesen_dogru += istenen == bulunan ? 1 : 0;
            }
        }
    };
    for (const QJsonValue& v : taraflar) {
        const QJsonObject istenen_taraf = v.toObject();
        const QString ad = istenen_taraf.value(QStringLiteral("ad_soyad")).toString();
        const QString tckn = istenen_taraf.value(QStringLiteral("tckn")).toString();
        qsizetype eslesen = -1;
        for (qsizetype j = 0; j < s.taraflar_listesi.size() && eslesen < 0; ++j) {
            const TarafGirdisi& t = s.taraflar_listesi[j];
            if (!kullanildi[j] && (t.ad_soyad == ad || (!tckn.isEmpty() && t.tckn == tckn))) {
                eslesen = j;
            }
        }
        if (eslesen >= 0) {
            kullanildi[eslesen] = true;
        }
        degerleri_say(istenen_taraf, eslesen >= 0 ? s.taraflar_listesi[eslesen] : TarafGirdisi{});
    }
    for (qsizetype j = 0; j < s.taraflar_listesi.size(); ++j) {
        if (!kullanildi[j]) {
            degerleri_say(QJsonObject(), s.taraflar_listesi[j]);
        }
    }
    return say;
}

void satir_yaz(const std::string& baslik, const Sayim& s) {
    std::cout << baslik << ": alanlar " << s.alan_dogru << '/' << s.alan_toplam << " doğru ("
              << yuzde(s.alan_dogru, s.alan_toplam).toStdString() << "), " << s.alan_yanlis << " yanlış ("
              << yuzde(s.alan_yanlis, s.alan_toplam).toStdString() << "); taraf değerleri " << s.deger_dogru
              << '/' << s.deger_toplam << " doğru (" << yuzde(s.deger_dogru, s.deger_toplam).toStdString()
              << "), " << s.deger_yanlis << " yanlış (" << yuzde(s.deger_yanlis, s.deger_toplam).toStdString()
              << "); eşleştirerek " << s.eslesen_dogru << '/' << s.eslesen_toplam << "\n";
}

struct KlasorSonucu {
    Sayim uzl;
    Sayim arb;
};

KlasorSonucu klasoru_dene(const QString& klasor) {
    const QStringList adlar =
        QDir(klasor_yolu(klasor)).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    EXPECT_FALSE(adlar.isEmpty()) << klasor.toStdString();
    KlasorSonucu k;
    for (const QString& dosya : adlar) {
        const QString ad = dosya.chopped(4);
        const Sayim s = belgeyi_dene(klasor, ad);
        (ad.startsWith(QStringLiteral("arb_")) ? k.arb : k.uzl) += s;
        satir_yaz(klasor.toStdString() + '/' + ad.toStdString(), s);
    }
    satir_yaz(klasor.toStdString() + " uzlaştırma", k.uzl);
    satir_yaz(klasor.toStdString() + " arabuluculuk", k.arb);
    return k;
}

TEST(DoldurmaBelgeleri, AlanlarVeTarafDegerleri) {
    const KlasorSonucu acik = klasoru_dene(QStringLiteral("belgeler"));
    const KlasorSonucu ayri = klasoru_dene(QStringLiteral("belgeler_ayrilmis"));
    Sayim uzl = acik.uzl;
    uzl += ayri.uzl;
    Sayim arb = acik.arb;
    arb += ayri.arb;
    satir_yaz("tümü uzlaştırma", uzl);
    satir_yaz("tümü arabuluculuk", arb);

    // The floor in each mode: 97 % right on the whole set, 95 % on the control set, and fewer
    // than 2 % wrong values (filled, but not the clerk's).
    auto taban = [](const std::string& ad, const Sayim& s, double dogru_orani) {
        EXPECT_GE(s.alan_dogru, dogru_orani * s.alan_toplam) << ad;
        EXPECT_GE(s.deger_dogru, dogru_orani * s.deger_toplam) << ad;
        EXPECT_LT(s.alan_yanlis + s.deger_yanlis, 0.02 * (s.alan_toplam + s.deger_toplam)) << ad;
    };
    taban("tümü uzlaştırma", uzl, 0.97);
    taban("tümü arabuluculuk", arb, 0.97);
    taban("ayrılmış uzlaştırma", ayri.uzl, 0.95);
    taban("ayrılmış arabuluculuk", ayri.arb, 0.95);
}

} // namespace

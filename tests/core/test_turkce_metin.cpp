// The composed form of any text (nfc_bicimi): the same result as Qt's normalisation, in linear time, and
// the auto-fill engines that use it as fast on a text with one combining mark as on a clean one.

#include "core/araclar/turkce_metin.h"
#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>

using mirvelta::nfc_bicimi;
using mirvelta::test::S;

namespace {

QString tekrarla(const QString& parca, qsizetype boy) {
    QString s;
    s.reserve(boy + parca.size());
    while (s.size() < boy) {
        s.append(parca);
    }
    return s;
}

QString nfc(const QString& s) {
    return s.normalized(QString::NormalizationForm_C);
}

TEST(NfcBicimi, QtIleAyniSonuc) {
    const QString a300 = QString(300, u'a');
    // name, text
    const std::vector<std::pair<const char*, QString>> vakalar = {
        {"bos", QString()},
        {"duz", S("Ankara Cumhuriyet Başsavcılığı 2024/123")},
        {"i_ustu_nokta", S("I\u0307stanbul ve i\u0307li")},
        {"ayrik_sedil", S("S\u0327ikâyetçi s\u0327u\u0308pheli g\u0306")},
        {"parca_sinirinda_isaret", a300 + S("e\u0301") + a300 + S("\u0301\u0327") + a300},
        {"isaret_sirasi", S("a\u0307\u0323 q\u0323\u0307 ") + a300 + S("o\u031b\u0323\u0301")},
        {"hangul_jamo", tekrarla(S("\u1100\u1161\u11a8"), 2000)},
        {"hangul_hece_ve_son", tekrarla(S("\uac00\u11a8 "), 2000)},
        {"devanagari", tekrarla(S("\u0915\u093c\u0928\u093c"), 2000)},
        {"tamil_sesli", tekrarla(S("\u0b92\u0bd7\u0bc6\u0bbe"), 2000)},
        {"tekil_ayrisim", tekrarla(S("\u212b\u2126\u0340\u0344 "), 2000)},
        {"vekil_cifti", tekrarla(S("x\U0001D15E\U0001F600\U0001D15F"), 2000)},
        {"kana", tekrarla(S("\u304b\u3099\u30cf\u309a"), 2000)},
        {"tibet", tekrarla(S("\u0f40\u0f71\u0f72\u0f73"), 2000)},
    };
    for (const auto& [ad, metin] : vakalar) {
        EXPECT_EQ(nfc_bicimi(metin), nfc(metin)) << ad;
    }
}

TEST(NfcBicimi, RastgeleMetinler) {
    // letters, combining marks of several classes, the jamo and vowel signs that compose, surrogates
    const std::vector<char16_t> havuz = {u'a',   u'e',   u'i',   u'S',   u' ',   u'\n',  0x0131, 0x015F,
                                         0x0300, 0x0301, 0x0307, 0x0323, 0x0327, 0x031B, 0x0345, 0x03B1,
                                         0x0391, 0x0419, 0x0418, 0x0306, 0x1100, 0x1161, 0x11A8, 0xAC00,
                                         0x0B47, 0x0B3E, 0x0B56, 0x0915, 0x093C, 0x304B, 0x3099, 0x2126,
                                         0x20DD, 0xD834, 0xDD5E, 0x1E00, 0x1FBF, 0x0F73, 0x0F71, 0x05D0};
    QRandomGenerator r(37);
    for (int tur = 0; tur < 200; ++tur) {
        QString s;
        const int boy = 1 + int(r.bounded(3000));
        for (int i = 0; i < boy; ++i) {
            s.append(QChar(havuz[r.bounded(int(havuz.size()))]));
        }
        ASSERT_EQ(nfc_bicimi(s), nfc(s)) << "tur " << tur;
    }
}

double en_kisa_ms(const std::function<void()>& is) {
    double en_kisa = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        en_kisa = std::min(en_kisa, double(t.nsecsElapsed()) / 1e6);
    }
    return en_kisa;
}

// One "i" with a combining dot above (what lower-casing "İ" gives) at the start of a long document used
// to make the normalisation move the rest of the text once per accented letter.
TEST(NfcBicimi, BirlesenIsaretliMetinTemizMetinKadarHizli) {
    constexpr qsizetype BOY = 512 * 1024;
    const QString uzl =
        tekrarla(S("\n📄 BELGE: sevk.udf\n") + mirvelta::test::doldurma_verisi("uzl_tam.txt"), BOY);
    const QString arb =
        tekrarla(S("\n📄 BELGE: basvuru.udf\n") + mirvelta::test::doldurma_verisi("arb_tam.txt"), BOY);
    const QString isaret = S("ci\u0307ddi\n");

    const double temiz_uzl = en_kisa_ms([&] { mirvelta::doldurma::verileri_cek_uzl(uzl); });
    const double isaretli_uzl = en_kisa_ms([&] { mirvelta::doldurma::verileri_cek_uzl(isaret + uzl); });
    const double temiz_arb = en_kisa_ms([&] { mirvelta::doldurma::verileri_cek_arb(arb, {}); });
    const double isaretli_arb = en_kisa_ms([&] { mirvelta::doldurma::verileri_cek_arb(isaret + arb, {}); });
    EXPECT_LT(isaretli_uzl, 2.0 * temiz_uzl + 20) << "clean " << temiz_uzl << " ms";
    EXPECT_LT(isaretli_arb, 2.0 * temiz_arb + 20) << "clean " << temiz_arb << " ms";

    // the normalisation alone: a mark costs a few chunks more, not a move of the whole text per letter
    const QString uzun = tekrarla(S("Şikâyetçi Ömer Güneş, İstanbul. "), BOY);
    const double temiz = en_kisa_ms([&] { nfc_bicimi(uzun); });
    const double isaretli = en_kisa_ms([&] { nfc_bicimi(isaret + uzun); });
    EXPECT_LT(isaretli, 4.0 * temiz + 20) << "clean " << temiz << " ms";
}

} // namespace

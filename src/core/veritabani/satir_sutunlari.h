/*
 * Turns a plain struct into a table of named columns, each pairing a field's name with a function
 * that reads that field as a QVariant. MIRVELTA_SUTUNLAR builds such a table from a list of
 * fields, and the preprocessor walks that list by repeated rescanning. A read by name first finds
 * the position, then calls the stored function, which picks a conversion by the field's type. The
 * table is built on the first sutun_tablosu call for its struct and is only read afterwards.
 */
#pragma once
// The column table of a row shape: the struct of satirlar.h is the shape, written once; its table names
// the fields in column order, so a row is read by column name and by position. A table that leaves out a
// field of its struct does not compile.
//
//   const auto& t = sutun_tablosu<DosyaListeSatiri>();
//   t.deger(satir, "durum");  t.deger(satir, 4);  t.sira("durum") == 4;

#include "satirlar.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <optional>

namespace mirvelta {

template <typename T> struct Sutun {
    // Points at the literal made by #alan, so it lives as long as the program and nothing frees
    // it.
    const char* ad;
    QVariant (*oku)(const T&);
};

template <typename T> class SutunTablosu {
public:
    explicit SutunTablosu(QList<Sutun<T>> sutunlar) : sutunlar_(std::move(sutunlar)) {}

    int sayi() const { return static_cast<int>(sutunlar_.size()); }
    // Unlike deger(), this has no range check: the caller must pass a position from 0 to sayi() -
    // 1, so a -1 from sira() has to be caught first.
    QString ad(int sira) const { return QString::fromLatin1(sutunlar_.at(sira).ad); }
    // The position of the column `ad`, or -1.
    int sira(QStringView ad) const {
        // A linear, case-sensitive search; a caller reading one column from many rows can look the
        // position up once and pass that.
        for (int i = 0; i < sayi(); ++i) {
            if (ad == QLatin1String(sutunlar_.at(i).ad)) {
                return i;
            }
        }
        return -1;
    }
    // The value of a column: no value (an invalid QVariant) for NULL, an unknown name or a position out of
    // range.
    QVariant deger(const T& satir, int sira) const {
        return sira >= 0 && sira < sayi() ? sutunlar_.at(sira).oku(satir) : QVariant();
    }
    // An unknown name becomes -1 here, which the range check of the other overload turns into an
    // invalid QVariant.
    QVariant deger(const T& satir, QStringView ad) const { return deger(satir, sira(ad)); }

private:
    QList<Sutun<T>> sutunlar_;
};

// Has no general definition: a struct gets its table only through MIRVELTA_SUTUNLAR.
template <typename T> const SutunTablosu<T>& sutun_tablosu();

namespace sutun_ic {

inline QVariant deger(const QString& v) {
    return v;
}
// An int or bool field would convert equally well to qint64 and double, so such a field does not
// compile without its own overload.
inline QVariant deger(qint64 v) {
    return v;
}
inline QVariant deger(double v) {
    return v;
}
inline QVariant deger(const QVariant& v) {
    return v;
}
// Stays below the other overloads: for qint64 and double the inner call finds only those declared
// before it. An empty optional gives an invalid QVariant, while one holding empty text gives a
// valid one.
template <typename U> QVariant deger(const std::optional<U>& v) {
    return v ? deger(*v) : QVariant();
}

// Counts the fields of an aggregate.
struct HerTur {
    // Needs no body, since it is used only inside a requires expression, which is never evaluated.
    template <typename U> operator U() const;
};
// Adds one initializer at a time until T no longer accepts another: a struct of three fields takes
// one, two and three but not four, so the result is 3. T must stay an aggregate for this to work.
template <typename T, typename... A> constexpr std::size_t alan_sayisi() {
    if constexpr (requires { T{A{}..., HerTur{}}; }) {
        return alan_sayisi<T, A..., HerTur>();
    } else {
        return sizeof...(A);
    }
}

} // namespace sutun_ic

// One column per field (up to 32 fields).
#define MIRVELTA_SUTUN_(T, alan) Sutun<T>{#alan, [](const T& s) { return sutun_ic::deger(s.alan); }},
#define MIRVELTA_SUTUN_PARENS_ ()
// Changes nothing itself; the nested calls exist to make the preprocessor scan the text again, and
// each scan can unfold a further field.
#define MIRVELTA_SUTUN_E1_(...) __VA_ARGS__
#define MIRVELTA_SUTUN_E2_(...) MIRVELTA_SUTUN_E1_(MIRVELTA_SUTUN_E1_(MIRVELTA_SUTUN_E1_(__VA_ARGS__)))
#define MIRVELTA_SUTUN_E3_(...) MIRVELTA_SUTUN_E2_(MIRVELTA_SUTUN_E2_(MIRVELTA_SUTUN_E2_(__VA_ARGS__)))
#define MIRVELTA_SUTUN_E4_(...) MIRVELTA_SUTUN_E3_(MIRVELTA_SUTUN_E3_(MIRVELTA_SUTUN_E3_(__VA_ARGS__)))
// A macro cannot expand inside itself, so the next step is left as a name apart from its
// parentheses until a later scan. With fields a and b, this emits a's column, the next scan calls
// it again with b alone, and __VA_OPT__ then ends the chain.
#define MIRVELTA_SUTUN_HER_(T, a, ...)                                                                       \
    MIRVELTA_SUTUN_(T, a) __VA_OPT__(MIRVELTA_SUTUN_TEKRAR_ MIRVELTA_SUTUN_PARENS_(T, __VA_ARGS__))
#define MIRVELTA_SUTUN_TEKRAR_() MIRVELTA_SUTUN_HER_
// Use it inside namespace mirvelta, where the template it specializes lives. The assert compares
// counts only; the order of columns comes from the list alone.
#define MIRVELTA_SUTUNLAR(T, ...)                                                                            \
    template <> inline const SutunTablosu<T>& sutun_tablosu<T>() {                                           \
        static const SutunTablosu<T> tablo(                                                                  \
            QList<Sutun<T>>{MIRVELTA_SUTUN_E4_(MIRVELTA_SUTUN_HER_(T, __VA_ARGS__))});                       \
        return tablo;                                                                                        \
    }                                                                                                        \
    static_assert(sutun_ic::alan_sayisi<T>() ==                                                              \
                      std::size(std::initializer_list<const char*>{                                          \
                          MIRVELTA_SUTUN_E4_(MIRVELTA_SUTUN_ADLAR_(__VA_ARGS__))}),                          \
                  #T ": every field must have its column")
#define MIRVELTA_SUTUN_AD_(a) #a,
#define MIRVELTA_SUTUN_ADLAR_(a, ...)                                                                        \
    MIRVELTA_SUTUN_AD_(a) __VA_OPT__(MIRVELTA_SUTUN_ADLAR_TEKRAR_ MIRVELTA_SUTUN_PARENS_(__VA_ARGS__))
#define MIRVELTA_SUTUN_ADLAR_TEKRAR_() MIRVELTA_SUTUN_ADLAR_

// Positions follow this list, so inserting a name shifts all later ones: durum is 4 here but 9 in
// DosyaDetaySatiri.
MIRVELTA_SUTUNLAR(DosyaListeSatiri, id, sorusturma_no, uzlastirma_no, suc, durum, kapanma_tarihi,
                  gorevlendirme_tarihi, basvuru_tarihi, ek_sure_1, ek_sure_2, ucret_miktari, ucret_durumu,
                  sonuc, arabulucu_turu);
MIRVELTA_SUTUNLAR(DosyaDetaySatiri, id, sorusturma_no, uzlastirma_no, esas_no, bassavcilik, suc, konu,
                  gorevlendirme_tarihi, kapanma_tarihi, durum, ek_sure_1, ek_sure_2, ucret_miktari,
                  ucret_durumu, sonuc, dosya_turu, arabulucu_turu, basvuru_tarihi, ucret_anlasilan,
                  ucret_tahsil_edilen);
MIRVELTA_SUTUNLAR(TarafSatiri, id, dosya_id, tur, ad_soyad, tckn, baba_adi, anne_adi, dogum_tarihi, adres,
                  telefon, vekil, vekil_telefon, vekil_mail);
MIRVELTA_SUTUNLAR(DosyaSozlugu, id, sorusturma_no, uzlastirma_no, esas_no, bassavcilik, suc, konu,
                  gorevlendirme_tarihi, kapanma_tarihi, durum, acilis_tarihi, ek_sure_1, ek_sure_2,
                  ucret_miktari, ucret_durumu, sonuc, dosya_turu, arabulucu_turu, basvuru_tarihi,
                  ucret_anlasilan, ucret_tahsil_edilen, gorev_yeri, unvan, harcama_birimi);

// The last column depends on the query in notlari_getir: the file's id when one file is asked for,
// its uzlastirma_no in the general list.
MIRVELTA_SUTUNLAR(NotSatiri, id, tarih, icerik, dosya_id_veya_uzlastirma_no);
MIRVELTA_SUTUNLAR(HatirlatmaSatiri, id, dosya_no, icerik, hatirlatma_tarihi);
// Position 0 is the file's id, so it repeats when a file has several notes and cannot identify a
// note.
MIRVELTA_SUTUNLAR(DosyaNotSatiri, dosya_id, dosya_no, tarih, icerik);
MIRVELTA_SUTUNLAR(ToplantiSatiri, dosya_id, dosya_no, tarih, saat, katilimcilar, whatsapp_gonderildi);
MIRVELTA_SUTUNLAR(ToplantiKaydi, id, dosya_id, tarih, saat, katilimcilar, whatsapp_gonderildi,
                  olusturma_tarihi);
MIRVELTA_SUTUNLAR(ToplantiTarafSatiri, id, tur, ad_soyad, telefon, vekil, vekil_telefon);
MIRVELTA_SUTUNLAR(CakismaKaydi, dosya_no, tarih, saat);
MIRVELTA_SUTUNLAR(MasrafSatiri, id, aciklama, miktar, tarih);
MIRVELTA_SUTUNLAR(FinansSatiri, id, dosya_no, taraf, bassavcillik, ucret_anlasilan, ucret_tahsil, kalan,
                  durum);

} // namespace mirvelta

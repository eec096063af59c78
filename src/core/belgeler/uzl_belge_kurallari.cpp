/*
 * Turns one document request, the case page and the stored rows into the values a template is
 * filled with. veri_sozlugu_olustur ties the parts together: it calls hedef_ve_kisi_sec first,
 * then derives the file name, the report blocks and the party list from that selection, while the
 * expense and place texts come from their own inputs. Inputs arrive as arguments and no state is
 * kept here between calls apart from the fixed template list. Document types and subtypes are
 * compared as exact texts, so a new or renamed type has to be carried through each function that
 * tests them.
 */
#include "uzl_belge_kurallari.h"

#include "core/araclar/arsiv.h"
#include "core/belgeler/uzl_rapor_metinleri.h"

namespace mirvelta::belgeler::uzl {

namespace {

// A stored null becomes an empty text, so the code below need not tell a missing value from an
// empty one.
QString deger(const Metin& m) {
    return m.value_or(QString());
}

// A request without a map and a map without the key both count as false, because an invalid
// QVariant converts to false.
bool dogru_mu(const std::optional<QVariantMap>& veri, const char* anahtar) {
    return veri && veri->value(QString::fromLatin1(anahtar)).toBool();
}

// The literals hold Turkish letters such as "ş" and "İ", which take two bytes each in UTF-8. Read
// as Latin-1 they would become two characters each, and the comparisons with belge_tipi would no
// longer match.
QString t(const char* s) {
    return QString::fromUtf8(s);
}

// The nine person keys from one stored party row.
QList<AnahtarDeger> kisi_anahtarlari(const TarafSatiri& r, bool bos_rol_taraf) {
    QString rol = deger(r.tur);
    // The ticked-person case passes true and gets "Taraf" for a missing role; the table case
    // passes false and keeps the role empty.
    if (bos_rol_taraf && rol.isEmpty()) {
        rol = QStringLiteral("Taraf");
    }
    return {{t("{TARAF_TURU}"), rol},
            {t("{AD_SOYAD}"), deger(r.ad_soyad)},
            {t("{TCKN}"), deger(r.tckn)},
            {t("{BABA_ADI}"), deger(r.baba_adi)},
            {t("{ANNE_ADI}"), deger(r.anne_adi)},
            {t("{DOGUM_TARIHI}"), deger(r.dogum_tarihi)},
            {t("{ADRES}"), deger(r.adres)},
            {t("{TELEFON}"), deger(r.telefon)},
            {t("{VEKIL_VELI_VASI}"), deger(r.vekil)}};
}

// Matches by substring, so a longer role still counts: "müşteki vekili" contains "müşteki". The
// comparison is case-sensitive and the word lists are in lower case, so the caller has to lower
// the role first.
bool kelimelerden_biri(const QString& rol_kucuk, const QStringList& kelimeler) {
    for (const QString& k : kelimeler) {
        if (rol_kucuk.contains(k)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> sablon_adi(const QString& belge_tipi, const std::optional<QString>& alt_tip) {
    // No subtype and an empty subtype are treated alike; both give no template for the types that
    // need a subtype.
    const QString alt = alt_tip.value_or(QString());
    if (belge_tipi == t("Teklif Formu")) {
        return t("Sablon_Teklif.docx");
    }
    if (belge_tipi == t("Davet Mektubu")) {
        return t("Sablon_Davet.docx");
    }
    if (belge_tipi == t("Uzlaşma Raporu")) {
        if (alt == t("Edimsiz")) {
            return t("Sablon_Rapor_Edimsiz.docx");
        }
        if (alt == t("Edimli")) {
            return t("Sablon_Rapor_Edimli.docx");
        }
        if (alt == t("Saglanamadi")) {
            return t("Sablon_Rapor_Olumsuz.docx");
        }
        if (alt == t("Kismi")) {
            return t("Sablon_Rapor_Kismi.docx");
        }
        return std::nullopt;
    }
    if (belge_tipi == t("Üst Yazı")) {
        // The subtype goes into the file name only after it matched one of these four, so a free
        // text can never form a template name. "Red" gives "Sablon_UstYazi_Red.docx".
        for (const char* a : {"Saglandi_Edimsiz", "Saglandi_Edimli", "Tebligat", "Red"}) {
            if (alt == t(a)) {
                return t("Sablon_UstYazi_") + alt + t(".docx");
            }
        }
        return std::nullopt;
    }
    if (belge_tipi == t("Tebligat Talebi")) {
        return t("Sablon_Tebligat.docx");
    }
    if (belge_tipi == t("Ek Süre Talebi")) {
        return t("Sablon_EkSure.docx");
    }
    if (belge_tipi == t("SEGBİS Talebi")) {
        return t("Sablon_Segbis.docx");
    }
    if (belge_tipi == t("Talimat Talebi")) {
        return t("Sablon_Talimat.docx");
    }
    return std::nullopt;
}

const QStringList& katalog_sablonlari() {
    // Built once on the first call and then shared by reference. It repeats the names sablon_adi
    // can return, so a template added or renamed there has to be changed here as well.
    static const QStringList adlar = {
        t("Sablon_Teklif.docx"),
        t("Sablon_Davet.docx"),
        t("Sablon_Rapor_Edimsiz.docx"),
        t("Sablon_Rapor_Edimli.docx"),
        t("Sablon_Rapor_Olumsuz.docx"),
        t("Sablon_Rapor_Kismi.docx"),
        t("Sablon_UstYazi_Saglandi_Edimsiz.docx"),
        t("Sablon_UstYazi_Saglandi_Edimli.docx"),
        t("Sablon_UstYazi_Tebligat.docx"),
        t("Sablon_UstYazi_Red.docx"),
        t("Sablon_Tebligat.docx"),
        t("Sablon_EkSure.docx"),
        t("Sablon_Segbis.docx"),
        t("Sablon_Talimat.docx"),
    };
    return adlar;
}

// The caller uses this twice: to decide whether the format question offers UDF, and to refuse a
// "udf" answer for another type.
bool udf_sunulur(const QString& belge_tipi) {
    return belge_tipi == t("Tebligat Talebi") || belge_tipi == t("Ek Süre Talebi") ||
           belge_tipi == t("SEGBİS Talebi") || belge_tipi == t("Talimat Talebi");
}

bool kisi_secimi_gerekli(const QString& belge_tipi) {
    return belge_tipi == t("Teklif Formu") || belge_tipi == t("Davet Mektubu") || belge_tipi == t("Tebligat Talebi");
}

// Only the exact value "mernis" selects the text with the address note; any other value, also an
// empty one, gives the text about the listed addresses. The names are joined in with + and not
// with arg(), so a percent sign in them is left as it is.
QString tebligat_serhi(const QString& tebligat_turu, const QString& isimler) {
    if (tebligat_turu == QLatin1String("mernis")) {
        return t("Taraflar arasında yürütmüş olduğum uzlaştırma sürecinde, '") + isimler +
               t("' adlı kişilerin MERNİS adreslerine Tebligat Kanunu'nun 21/2. maddesi gereğince tebligat "
                 "evrakının üzerine 'MERNİS ADRESİDİR' şerhi düşülerek tebligat gönderilmesini talep ederim.");
    }
    return t("Taraflar arasında yürütmüş olduğum uzlaştırma sürecinde, '") + isimler +
           t("' adlı kişilerin aşağıda belirtilen adreslerine tebligat gönderilmesini talep ederim.");
}

// Tries the sources in a fixed order and returns from the first one that applies, so a pop-up
// choice outranks the rows selected in the table. Each branch fills only what it knows:
// hedef_liste may stay empty, and kisi_anahtarlari and dosya_adi_kisisi may stay unset. Parties
// are matched by name, so two parties with the same name are both taken into hedef_liste, in the
// order of taraflar.
HedefSecimi hedef_ve_kisi_sec(const std::vector<TarafSatiri>& taraflar, const QList<SeciliTaraf>& secili,
                              const UzlIstek& istek) {
    HedefSecimi s;
    const std::optional<QVariantMap>& veri = istek.veri;

    // 1. The parties the pop-up chose, by name as stored.
    if (veri && veri->contains(t("manuel_kisi_listesi"))) {
        const QStringList adlar = veri->value(t("manuel_kisi_listesi")).toStringList();
        for (const TarafSatiri& r : taraflar) {
            if (adlar.contains(deger(r.ad_soyad))) {
                s.hedef_liste.push_back(r);
            }
        }
        return s;
    }

    // 2. The persons the pop-up ticked, by trimmed name.
    QStringList secilen_adlar;
    if (veri) {
        // Blank entries are dropped, so a list holding nothing but blanks counts as no choice and
        // the next sources are tried.
        for (const QString& a : veri->value(t("popup_secili_kisi_adlari")).toStringList()) {
            if (!a.trimmed().isEmpty()) {
                secilen_adlar << a.trimmed();
            }
        }
    }
    if (!secilen_adlar.isEmpty()) {
        for (const TarafSatiri& r : taraflar) {
            if (secilen_adlar.contains(deger(r.ad_soyad).trimmed())) {
                s.hedef_liste.push_back(r);
            }
        }
        // One match fills all nine person keys. Several matches share one document, so only the
        // joined names and a collective role are set, and the fixed word "CokluSecim" stands for
        // the person in the file name. With no match all three results stay empty.
        if (s.hedef_liste.size() == 1) {
            s.kisi_anahtarlari = kisi_anahtarlari(s.hedef_liste.front(), true);
            s.dosya_adi_kisisi = deger(s.hedef_liste.front().ad_soyad);
        } else if (s.hedef_liste.size() > 1) {
            QStringList adlar;
            for (const TarafSatiri& r : s.hedef_liste) {
                adlar << deger(r.ad_soyad).trimmed();
            }
            s.kisi_anahtarlari = {{t("{AD_SOYAD}"), adlar.join(t(", "))}, {t("{TARAF_TURU}"), t("Taraf(lar)")}};
            s.dosya_adi_kisisi = t("CokluSecim");
        }
        return s;
    }

    // 3. The notification request: the names typed in its pop-up.
    if (dogru_mu(veri, "manuel_secim_yapildi")) {
        const QString isimler = veri->value(t("manuel_taraf_adlari")).toString();
        QStringList adlar;
        // The names arrive as one text, so "Ali Kaya, Can Demir" becomes two trimmed names. Empty
        // parts, as after a closing comma, are skipped.
        for (const QString& a : isimler.split(QLatin1Char(','))) {
            if (!a.trimmed().isEmpty()) {
                adlar << a.trimmed();
            }
        }
        for (const TarafSatiri& r : taraflar) {
            if (adlar.contains(deger(r.ad_soyad).trimmed())) {
                s.hedef_liste.push_back(r);
            }
        }
        if (s.hedef_liste.empty()) {
            // Addressing every party of the file instead would send papers to people nobody chose.
            s.hata = t("Seçilen kişiler dosyanın tarafları arasında bulunamadı. Lütfen tebligat yapılacak "
                       "tarafları yeniden seçiniz.");
            return s;
        }
        // The paper is for several people, so the nine person keys are set to empty texts instead
        // of one person's data. The people are named through hedef_liste and the notification
        // text.
        for (const char* a : {"{TARAF_TURU}", "{AD_SOYAD}", "{TCKN}", "{BABA_ADI}", "{ANNE_ADI}", "{DOGUM_TARIHI}",
                              "{TELEFON}", "{ADRES}", "{VEKIL_VELI_VASI}"}) {
            s.kisi_anahtarlari << AnahtarDeger{t(a), QString()};
        }
        s.kisi_anahtarlari << AnahtarDeger{t("{ALICI_SIFAT}"), t("Taraf")}
                           << AnahtarDeger{t("{KARSI_TARAF_SIFAT}"), t("Karşı Taraf")}
                           << AnahtarDeger{t("{KARSI_TARAF_ISIMLER}"), t("Belirtilmedi")};
        // The only place that sets this key. It takes the names as typed, not the trimmed list
        // used for matching.
        if (istek.belge_tipi == t("Tebligat Talebi")) {
            s.kisi_anahtarlari << AnahtarDeger{t("{TEBLIGAT_SERHI}"),
                                               tebligat_serhi(veri->value(t("tebligat_turu")).toString(), isimler)};
        }
        return s;
    }

    // 4. The rows selected in the party table.
    if (!secili.isEmpty()) {
        // The first selected row supplies the person keys, the role and the file name; the other
        // rows only add to hedef_liste. The columns read are 1 for the role, 2 for the name and 3
        // for the TCKN, and value() gives an empty text when a row is shorter.
        const QStringList& ilk = secili.front().degerler;
        const QString ad = ilk.value(2);
        // Points into taraflar, which stays unchanged for the whole call. The first party with the
        // name wins.
        const TarafSatiri* kayit = nullptr;
        for (const TarafSatiri& r : taraflar) {
            if (deger(r.ad_soyad) == ad) {
                kayit = &r;
                break;
            }
        }
        if (kayit) {
            s.kisi_anahtarlari = kisi_anahtarlari(*kayit, false);
        } else {
            // Without a stored party only the three values shown in the table row are known, so
            // the other six person keys are not set.
            const QString rol = ilk.value(1);
            s.kisi_anahtarlari = {{t("{AD_SOYAD}"), ad},
                                  {t("{TARAF_TURU}"), rol.isEmpty() ? t("Taraf") : rol},
                                  {t("{TCKN}"), ilk.value(3)}};
        }
        QStringList secili_adlar;
        for (const SeciliTaraf& st : secili) {
            secili_adlar << st.degerler.value(2);
        }
        for (const TarafSatiri& r : taraflar) {
            if (secili_adlar.contains(deger(r.ad_soyad))) {
                s.hedef_liste.push_back(r);
            }
        }
        const QStringList musteki = {t("müşteki"), t("mağdur"), t("katılan"), t("davacı")};
        const QStringList supheli = {t("şüpheli"), t("sanık"), t("ssç"), t("suça sürüklenen")};
        // The role of the table row decides the side of the addressee, while the counterparts
        // below are found by the stored role of each party.
        const QString rol = ilk.value(1).toLower();
        // Stays null when the role fits neither list; then none of the three addressee and
        // counterpart keys is set.
        const QStringList* karsi = nullptr;
        if (kelimelerden_biri(rol, musteki)) {
            s.kisi_anahtarlari << AnahtarDeger{t("{ALICI_SIFAT}"), t("MÜŞTEKİ / MAĞDUR")}
                               << AnahtarDeger{t("{KARSI_TARAF_SIFAT}"), t("ŞÜPHELİLERİ / SANIKLARI")};
            karsi = &supheli;
        } else if (kelimelerden_biri(rol, supheli)) {
            s.kisi_anahtarlari << AnahtarDeger{t("{ALICI_SIFAT}"), t("ŞÜPHELİ / SANIK")}
                               << AnahtarDeger{t("{KARSI_TARAF_SIFAT}"), t("MÜŞTEKİLERİ / MAĞDURLARI")};
            karsi = &musteki;
        }
        if (karsi) {
            QStringList adlar;
            // Searches every party of the file, not just the selected ones, because the other side
            // is normally not part of the selection.
            for (const TarafSatiri& r : taraflar) {
                if (kelimelerden_biri(deger(r.tur).toLower(), *karsi)) {
                    adlar << deger(r.ad_soyad);
                }
            }
            s.kisi_anahtarlari << AnahtarDeger{t("{KARSI_TARAF_ISIMLER}"),
                                               adlar.isEmpty() ? t("BELİRTİLMEDİ") : adlar.join(t(", "))};
        }
        s.dosya_adi_kisisi = ad;
        return s;
    }

    // 5. Every party.
    s.hedef_liste = taraflar;
    return s;
}

QString dosya_adi(const std::optional<QString>& kisi, qsizetype secili_satir_sayisi, const QString& uzlastirma_no,
                  const UzlIstek& istek) {
    // The count is that of the rows selected in the table, not the size of hedef_liste. Two rows
    // with "Ali Kaya" first give "Ali Kaya_ve_digerleri". Without a person, "2024/15" becomes
    // "2024-15", since a slash would split the path.
    QString ad = kisi ? *kisi + (secili_satir_sayisi > 1 ? t("_ve_digerleri") : QString())
                      : QString(uzlastirma_no).replace(QLatin1Char('/'), QLatin1Char('-'));
    ad += QLatin1Char('_') + QString(istek.belge_tipi).replace(QLatin1Char(' '), QLatin1Char('_'));
    // For "Üst Yazı" with the subtype "Red" and the number 2024/15 the name is
    // "2024-15_Üst_Yazı_Red" before the final cleaning.
    if (istek.alt_tip && !istek.alt_tip->isEmpty()) {
        ad += QLatin1Char('_') + *istek.alt_tip;
    }
    return ArchiveManager::_temizle(ad);
}

MasrafMetinleri masraf_metinleri(const std::vector<MasrafSatiri>& masraflar) {
    if (masraflar.empty()) {
        return {t("Yapılan Masraf Yoktur"), t("0.00 TL")};
    }
    QStringList parcalar;
    // Adds the stored amounts as they are; rounding to two decimals happens only when the texts
    // are made.
    double toplam = 0.0;
    for (const MasrafSatiri& m : masraflar) {
        parcalar << deger(m.aciklama) + t(" (") + QString::number(m.miktar, 'f', 2) + t(" TL)");
        toplam += m.miktar;
    }
    return {parcalar.join(t(", ")), QString::number(toplam, 'f', 2) + t(" TL")};
}

QString rapor_yeri(const std::optional<QVariantMap>& veri, const QString& bassavcilik,
                   const QString& son_rapor_yeri) {
    if (veri) {
        const QString yazilan = veri->value(t("rapor_yeri")).toString();
        // Only an empty text falls through to the office; the typed place is returned as it
        // stands, without trimming or capitals.
        if (!yazilan.isEmpty()) {
            return yazilan;
        }
    }
    QString ofis = bassavcilik;
    ofis.remove(t("T.C.")).remove(t("t.c."));
    // "T.C. Ankara Cumhuriyet Başsavcılığı" leaves a leading blank once the prefix is removed.
    // Without the trim the first part of the split would be empty and the stored place would be
    // used instead of "ANKARA".
    ofis = ofis.trimmed();
    const QString ilk = ofis.split(QLatin1Char(' ')).value(0);
    if (!ilk.isEmpty()) {
        return ilk.toUpper();
    }
    return son_rapor_yeri;
}

QString toplu_taraf_listesi(const std::vector<TarafSatiri>& hedef_liste, const std::optional<QVariantMap>& veri) {
    // With "mernis" the fixed address text replaces the stored address for every party on the
    // list.
    const bool mernis = veri && veri->value(t("tebligat_turu")).toString() == QLatin1String("mernis");
    QStringList satirlar;
    for (const TarafSatiri& r : hedef_liste) {
        const QString rol = deger(r.tur).trimmed();
        const QString adres = deger(r.adres);
        // Each party adds a role, a name, an address and an empty entry. The empty one separates
        // the parties when joined, and after the last party it leaves the text ending in a line
        // break.
        satirlar << (rol.isEmpty() ? t("Taraf") : rol) << t("AD SOYAD\t:  ") + deger(r.ad_soyad)
                 << t("ADRES\t:  ") + (mernis                    ? t("MERNİS ADRESİ")
                                       : adres.trimmed().isEmpty() ? t("Adres Belirtilmedi")
                                                                   : adres)
                 << QString();
    }
    return satirlar.join(QLatin1Char('\n'));
}

QString saglanma_turu(const std::optional<QString>& alt_tip) {
    const QString a = alt_tip.value_or(QString());
    // Matches by substring, so both "Edimli" and "Saglandi_Edimli" give "EDİMLİ". The order of the
    // two tests does not matter, as "Edimsiz" does not contain "Edimli". Other subtypes such as
    // "Kismi" give an empty text.
    if (a.contains(t("Edimli"))) {
        return t("EDİMLİ");
    }
    if (a.contains(t("Edimsiz"))) {
        return t("EDİMSİZ");
    }
    return {};
}

// Sets 39 fixed keys and then the person keys, whose names do not repeat any of the 39. A failed
// selection does not stop the work here: the caller has to test secim.hata before it uses the
// dictionary or the file name.
SozlukSonucu veri_sozlugu_olustur(const SozlukGirdisi& g) {
    SozlukSonucu sonuc;
    const UzlIstek& istek = g.istek;
    // An absent map is read as an empty one, so the texts taken from it come out empty.
    const QVariantMap veri = istek.veri.value_or(QVariantMap());
    const auto giris = [&](const char* ad) { return g.sayfa.detay_entries.value(QString::fromLatin1(ad)); };
    const auto veriden = [&](const char* ad) { return veri.value(QString::fromLatin1(ad)).toString(); };

    // Has to come first: the file name, the report blocks and the party list all read this result.
    sonuc.secim = hedef_ve_kisi_sec(g.taraflar, g.sayfa.secili_taraflar, istek);
    sonuc.dosya_adi = dosya_adi(sonuc.secim.dosya_adi_kisisi, g.sayfa.secili_taraflar.size(), giris("uzlastirma_no"),
                                istek);
    const RaporMetinleri metinler = rapor_metinlerini_hazirla(sonuc.secim.hedef_liste, istek.veri, istek.alt_tip);
    const MasrafMetinleri masraf = masraf_metinleri(g.masraflar);
    QString sonuc_metni = g.sayfa.cmb_sonuc;
    // The result chosen on the page wins over the stored one, so a change not yet saved already
    // appears in the document.
    if (sonuc_metni.isEmpty()) {
        sonuc_metni = g.kayitli_sonuc.value_or(QString());
    }
    const QString uzl_ad = deger(g.profil.ad_soyad);
    const QString sicil = deger(g.profil.sicil_no);
    // Counts every party of the file and not just the targets. With three parties the two count
    // keys are "3" and "4".
    const QString taraf_sayisi = QString::number(g.taraflar.size());

    udf::VeriSozlugu& s = sonuc.sozluk;
    s.ayarla(t("{GOREV_TARIHI}"), giris("gorevlendirme_tarihi"));
    s.ayarla(t("{TARIH}"), g.bugun.toString(t("dd.MM.yyyy")));
    s.ayarla(t("{RAPOR_YERI}"), rapor_yeri(istek.veri, giris("bassavcilik"), g.son_rapor_yeri));
    s.ayarla(t("{KONU}"), g.sayfa.txt_detay_konu.trimmed());
    s.ayarla(t("{SONUC}"), sonuc_metni);
    s.ayarla(t("{DOSYA_SONUCU}"), sonuc_metni);
    s.ayarla(t("{UZL_TCKN}"), deger(g.profil.tckn));
    s.ayarla(t("{UZL_IBAN}"), deger(g.profil.iban));
    s.ayarla(t("{IBAN}"), deger(g.profil.iban));
    s.ayarla(t("{UZL_BANKA}"), deger(g.profil.banka));
    s.ayarla(t("{MASRAF_TOPLAMI}"), masraf.toplam);
    s.ayarla(t("{MASRAF_DETAYLARI}"), masraf.detaylar);
    s.ayarla(t("{TARAF_SAYISI}"), taraf_sayisi);
    s.ayarla(t("{TARAF_SAYISI_ARTI_BIR}"), QString::number(g.taraflar.size() + 1));
    s.ayarla(t("{TARAFLAR_KIMLIK_BLOK}"), metinler.kimlik_blok);
    s.ayarla(t("{GORUSME_ICERIK_BLOK}"), metinler.gorusme_blok);
    s.ayarla(t("{KABUL_BEYANLARI_BLOK}"), metinler.kabul_blok);
    s.ayarla(t("{IMZA_BLOK}"), metinler.imza_blok);
    s.ayarla(t("{TOPLU_TARAF_LISTESI}"), toplu_taraf_listesi(sonuc.secim.hedef_liste, istek.veri));
    s.ayarla(t("{EDIM_KONUSU}"), veriden("konu"));
    s.ayarla(t("{EDIM_DETAY_BLOK}"), veriden("edim_detayi"));
    s.ayarla(t("{SAGLANMA_TURU}"), saglanma_turu(istek.alt_tip));
    s.ayarla(t("{KISMI_SONUC_METNI}"), veriden("kismi_sonuc"));
    s.ayarla(t("{KISMI_EDIM_KONUSU}"), veriden("kismi_konu"));
    s.ayarla(t("{KISMI_EDIM_DETAY}"), veriden("kismi_detay"));
    s.ayarla(t("{BASSAVCILIK}"), giris("bassavcilik"));
    s.ayarla(t("{SORUSTURMA_NO}"), giris("sorusturma_no"));
    s.ayarla(t("{UZLASTIRMA_NO}"), giris("uzlastirma_no"));
    s.ayarla(t("{SUC}"), giris("suc"));
    s.ayarla(t("{UZLASTIRMACI}"), uzl_ad);
    s.ayarla(t("{UZL_AD_SOYAD}"), uzl_ad);
    s.ayarla(t("{SICIL}"), sicil);
    s.ayarla(t("{UZL_SICIL}"), sicil);
    s.ayarla(t("{UZL_TEL}"), deger(g.profil.telefon));
    s.ayarla(t("{UZL_ADRES}"), deger(g.profil.adres));
    s.ayarla(t("{TALIMAT_SAVCILIGI}"), veriden("talimat_savciligi"));
    s.ayarla(t("{SEGBIS_TARIH_SAAT}"), veriden("segbis_zamani"));
    s.ayarla(t("{UZLASTIRMACI_IMZA_PANELI}"), uzl_ad + t("\nSicil No ") + sicil + t("\n(e-imzalıdır)"));
    s.ayarla(t("{UZLASTIRMACI_IMZA_PANELI_ISLAK}"), uzl_ad + t("\nSicil No ") + sicil);
    // At most 13 keys, nine for the person, three for the two sides and the notification text,
    // which with the 39 above makes 52.
    for (const AnahtarDeger& k : sonuc.secim.kisi_anahtarlari) {
        s.ayarla(k.first, k.second);
    }
    return sonuc;
}

} // namespace mirvelta::belgeler::uzl

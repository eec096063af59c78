/*
 * Builds the participant lines, clash messages and step checks from plain values, with no window
 * or store access. The data runs from katilimci_satirlari into katilimcilar, where the lines are
 * ticked, and secilenleri_al then copies the ticked ones into secilenler. The name list, the
 * invitation list and the head count read secilenler, so they show the ticks as they stood at the
 * last secilenleri_al call. The clash functions are independent of that state and depend on their
 * arguments alone.
 */
#include "toplanti_sihirbazi_modeli.h"

namespace mirvelta {

namespace {
QString m(const Metin& v) {
    return v.value_or(QString());
}
// Shared by the tick line and the summary line, so an empty phone leaves no dangling " - 📱 " in
// either.
QString telefonlu(const QString& metin, const QString& telefon) {
    return telefon.isEmpty() ? metin : metin + QStringLiteral(" - 📱 ") + telefon;
}
} // namespace

QString KatilimciSecimi::etiket() const {
    if (vekil_satiri()) {
        return telefonlu(QStringLiteral("Vekil: ") + ad_soyad, telefon);
    }
    return telefonlu(tur + QStringLiteral(": ") + ad_soyad, telefon);
}

// A representative needs no case of its own here, because katilimci_satirlari already gives its
// line the role "Vekil".
QString KatilimciSecimi::ozet_satiri() const {
    return telefonlu(QStringLiteral("• ") + tur + QStringLiteral(": ") + ad_soyad, telefon);
}

QList<KatilimciSecimi> katilimci_satirlari(const QList<TarafSatiri>& taraflar) {
    QList<KatilimciSecimi> l;
    for (const TarafSatiri& t : taraflar) {
        // A party with id 7 gives the line "7" and, when its representative's name is not empty, a
        // second line "vekil_7". The prefix keeps the two ids apart and is what vekil_satiri
        // tests, so the two must change together.
        l << KatilimciSecimi{QString::number(t.id), m(t.ad_soyad), m(t.telefon), m(t.tur), m(t.vekil), false};
        if (!m(t.vekil).isEmpty()) {
            l << KatilimciSecimi{QStringLiteral("vekil_") + QString::number(t.id), m(t.vekil), m(t.vekil_telefon),
                                 QStringLiteral("Vekil"), QString(), false};
        }
    }
    return l;
}

QList<DosyaListeSatiri> dosya_suz(const QList<DosyaListeSatiri>& dosyalar, const QString& arama) {
    if (arama.isEmpty()) {
        return dosyalar;
    }
    const QString aranan = arama.toLower();
    QList<DosyaListeSatiri> l;
    for (const DosyaListeSatiri& d : dosyalar) {
        if (m(d.uzlastirma_no).toLower().contains(aranan) || m(d.suc).toLower().contains(aranan)) {
            l << d;
        }
    }
    return l;
}

std::optional<QString> toplanti_saati(const QString& saat, const QString& dakika) {
    bool s_tamam = false;
    bool d_tamam = false;
    // toInt returns 0 for text it cannot read, so the flags are needed: without them two empty
    // entries would pass as "00:00". Blanks around the digits are accepted, while "24" and "0"
    // give no value.
    const int s = saat.trimmed().toInt(&s_tamam);
    const int d = dakika.trimmed().toInt(&d_tamam);
    if (!s_tamam || !d_tamam || s < 0 || s > 23 || d < 0 || d > 59) {
        return std::nullopt;
    }
    return QStringLiteral("%1:%2").arg(s, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString ayni_dakika_mesaji(const QList<CakismaKaydi>& ayni, bool kayitta) {
    QStringList l;
    for (const CakismaKaydi& k : ayni) {
        l << k.dosya_no + QStringLiteral(" (") + m(k.saat) + QLatin1Char(')');
    }
    return QStringLiteral("Bu saatte zaten toplantı kayıtlı.\n\n") + l.join(QStringLiteral(", ")) +
           (kayitta ? QStringLiteral("\n\nKayıt yapılamadı.") : QStringLiteral("\n\nLütfen farklı bir saat seçin."));
}

QString yakin_toplanti_mesaji(const QList<CakismaKaydi>& yakin) {
    QStringList l;
    for (const CakismaKaydi& k : yakin) {
        l << QStringLiteral("• ") + k.dosya_no + QStringLiteral(" - ") + m(k.saat);
    }
    return QStringLiteral("Aşağıdaki toplantılara 45 dakikadan az süre var:\n\n") + l.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nYine de devam etmek istiyor musunuz?");
}

// A same-minute clash wins even when near meetings exist too, so one message at most results. With
// one near meeting and no same-minute one, the answer is Yakin at step 3 and Serbest at saving,
// because kayitta drops the near list.
CakismaKarari cakisma_karari(const std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>>& sonuc, bool kayitta) {
    if (!sonuc.first.isEmpty()) {
        return {CakismaKarari::AyniDakika, QStringLiteral("Toplantı Çakışması"),
                ayni_dakika_mesaji(sonuc.first, kayitta)};
    }
    if (!kayitta && !sonuc.second.isEmpty()) {
        return {CakismaKarari::Yakin, QStringLiteral("Yakın Saatte Toplantı Var"), yakin_toplanti_mesaji(sonuc.second)};
    }
    return {};
}

// Sets the file alone; katilimcilar and secilenler keep what they held before.
void ToplantiSihirbaziModeli::dosya_sec(qint64 id, const QString& no) {
    dosya_id = id;
    dosya_no = no;
}

bool ToplantiSihirbaziModeli::herhangi_secili() const {
    for (const KatilimciSecimi& k : katilimcilar) {
        if (k.secili) {
            return true;
        }
    }
    return false;
}

// Clearing first lets this run again after a step back without doubling names. The entries are
// copies, so later ticks do not reach secilenler until the next call.
void ToplantiSihirbaziModeli::secilenleri_al() {
    secilenler.clear();
    for (const KatilimciSecimi& k : std::as_const(katilimcilar)) {
        if (k.secili) {
            secilenler << k;
        }
    }
}

// Step 2 looks at the live ticks rather than secilenler, which may still be empty or old at that
// point. The last step, like a number outside 1 to 3, has nothing to go forward to.
bool ToplantiSihirbaziModeli::ileri_acik(const QString& saat_girdisi, const QString& dakika_girdisi) const {
    switch (adim) {
    case 1:
        return dosya_id.has_value();
    case 2:
        return herhangi_secili();
    case 3:
        return toplanti_saati(saat_girdisi, dakika_girdisi).has_value();
    default:
        return false;
    }
}

QString ToplantiSihirbaziModeli::katilimci_metni() const {
    QStringList l;
    for (const KatilimciSecimi& k : secilenler) {
        l << k.ad_soyad;
    }
    return l.join(QStringLiteral(", "));
}

QList<DavetKatilimcisi> ToplantiSihirbaziModeli::davet_katilimcilari() const {
    QList<DavetKatilimcisi> l;
    for (const KatilimciSecimi& k : secilenler) {
        l << DavetKatilimcisi{k.ad_soyad, k.telefon};
    }
    return l;
}

QStringList ToplantiSihirbaziModeli::ozet_satirlari() const {
    return {QStringLiteral("📁 Dosya: ") + dosya_no, QStringLiteral("📅 Tarih: ") + tarih,
            QStringLiteral("🕐 Saat: ") + saat,
            QStringLiteral("👥 Katılımcı: %1 kişi").arg(secilenler.size())};
}

QString adim_metni(int adim) {
    switch (adim) {
    case 1:
        return QStringLiteral("Adım 1/4: Dosya Seçimi");
    case 2:
        return QStringLiteral("Adım 2/4: Katılımcı Seçimi");
    case 3:
        return QStringLiteral("Adım 3/4: Tarih ve Saat Seçimi");
    default:
        return QStringLiteral("Adım 4/4: Özet ve Kaydetme");
    }
}

} // namespace mirvelta

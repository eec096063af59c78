// Settings: key-value text in the table ayarlar, with the enciphered keys kept as "enc:" + Fernet token
// under a key bound to this machine (read also under the older key of the key phrase alone).
#include "dbmanager.h"

#include "core/platform/platform.h"
#include "core/sozluk/ayar_anahtarlari.h"

#include <QDebug>

namespace mirvelta {

namespace {
const QString SIFRELI_ONEK = QStringLiteral("enc:");
}

const QStringList& DBManager::sifreli_anahtarlar() {
    static const QStringList anahtarlar = [] {
        QStringList l;
        for (const AyarAnahtari& a : ayar_tablosu()) {
            if (a.sifreli) {
                l << a.anahtar();
            }
        }
        return l;
    }();
    return anahtarlar;
}

const Fernet* DBManager::cihaz_sifresi() {
    if (!cihaz_sifresi_) {
        const KurulumDegerleri& k = *secenekler_.kurulum;
        if (!k.gecerli || k.gizli_kelime.isEmpty()) {
            cihaz_sifresi_.emplace(std::nullopt);
        } else {
            const QString makine =
                secenekler_.makine_kimligi ? *secenekler_.makine_kimligi : platform::makine_kimligi();
            cihaz_sifresi_ = cihaz_sifresi_turet(k.gizli_kelime, makine);
        }
    }
    return *cihaz_sifresi_ ? &**cihaz_sifresi_ : nullptr;
}

const Fernet* DBManager::eski_sifre() {
    if (!eski_sifre_) {
        const KurulumDegerleri& k = *secenekler_.kurulum;
        if (!k.gecerli || k.gizli_kelime.isEmpty()) {
            eski_sifre_.emplace(std::nullopt);
        } else {
            eski_sifre_ = Fernet::turet(k.gizli_kelime.toUtf8());
        }
    }
    return *eski_sifre_ ? &**eski_sifre_ : nullptr;
}

QString DBManager::ayar_getir(const QString& k, const QString& d) {
    if (k.isEmpty()) {
        return d;
    }
    try {
        std::lock_guard kilit(kilit_);
        const auto satir = tek_satir(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?"), {k});
        if (!satir || satir->isEmpty() || satir->at(0).isNull()) {
            return d;
        }
        const QString deger = satir->at(0).toString();
        if (!sifreli_anahtarlar().contains(k) || !deger.startsWith(SIFRELI_ONEK)) {
            return deger;
        }
        const QByteArray token = deger.mid(SIFRELI_ONEK.size()).toUtf8();
        for (const Fernet* sifre : {cihaz_sifresi(), eski_sifre()}) {
            if (sifre == nullptr) {
                continue;
            }
            if (const auto duz = sifre->coz(token)) {
                return QString::fromUtf8(*duz);
            }
        }
        // Made on another computer or under other installation values: the token is no usable value.
        qWarning().noquote()
            << QStringLiteral("Ayar getirme hatası: '%1' değeri bu bilgisayarda çözülemedi").arg(k);
        return d;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Ayar getirme hatası: ") + QString::fromUtf8(e.what());
        return d;
    }
}

bool DBManager::ayar_kaydet(const QString& k, const QString& v) {
    if (k.isEmpty()) {
        return false; // ayar_getir never finds an empty key: such a value could never be read back
    }
    try {
        std::lock_guard kilit(kilit_);
        QString deger = v;
        if (sifreli_anahtarlar().contains(k)) {
            // A secret is stored enciphered or not at all.
            const Fernet* sifre = cihaz_sifresi();
            if (sifre == nullptr) {
                throw VeritabaniHatasi(
                    QStringLiteral("'%1' için şifreleme anahtarı yok; değer saklanmadı").arg(k));
            }
            const auto token = sifre->sifrele(v.toUtf8());
            if (!token) {
                throw VeritabaniHatasi(QStringLiteral("'%1' değeri şifrelenemedi; değer saklanmadı").arg(k));
            }
            deger = SIFRELI_ONEK + QString::fromLatin1(*token);
        }
        calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"), {k, deger});
        auto_save();
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Ayar Kayıt Hatası: ") + QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace mirvelta

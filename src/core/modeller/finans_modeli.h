#pragma once
// The finance and collections window of either mode: its table of FinansSatiri (a Qt item model with the
// mode's columns, the amounts in Turkish money format and a row tag by the balance), the reading of a typed
// collection, and the state of its net-fee dialog (the one net-fee rule of ucret.h, with the finance
// window's reader and the money format).

#include "core/araclar/ucret.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/satirlar.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta {

// The row tag: "tamam" when the balance is 0 or less, "bekliyor" otherwise.
enum class FinansEtiketi { Tamam, Bekliyor };
FinansEtiketi finans_etiketi(const FinansSatiri& s);
QString finans_etiketi_adi(FinansEtiketi e);

struct FinansSutunu {
    QString anahtar;
    QString baslik;
    int genislik;
    Qt::Alignment hiza;
};
// The six columns of mode `mod`: the second and third differ by mode.
const QList<FinansSutunu>& finans_sutunlari(CalismaModu mod);

class FinansModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's tag (FinansEtiketi as int) and the file id.
    static constexpr int EtiketRolu = Qt::UserRole + 1;
    static constexpr int KimlikRolu = Qt::UserRole + 2;

    explicit FinansModeli(CalismaModu mod, QObject* parent = nullptr);

    CalismaModu mod() const { return mod_; }
    // The text colours of the two tags (the window gives them from the theme).
    void etiket_renkleri(const QColor& tamam, const QColor& bekliyor);

    // Replaces every row, in the order given (the store's: newest file first).
    void yukle(const QList<FinansSatiri>& satirlar);
    const QList<FinansSatiri>& satirlar() const { return satirlar_; }
    // The file id of row `satir`, or no value.
    std::optional<qint64> kimlik(int satir) const;
    // The texts of row `satir`, one per column.
    QStringList satir_metinleri(int satir) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CalismaModu mod_;
    QList<FinansSatiri> satirlar_;
    QColor tamam_rengi_;
    QColor bekliyor_rengi_;
};

// The collection typed into "Tahsilat Ekle": the finance reader; no value for an empty, unreadable text.
std::optional<double> tahsilat_tutari(const QString& metin);

// The four lines of a computed net fee ("Brüt: ", "Stopaj (-): ", "Damga (-): ", "NET: "), each amount
// written by `bicim` and followed by `birim` (the detail page: " TL"; the finance window: nothing).
QString net_ucret_satirlari(const NetUcret& n, QString (*bicim)(double), const QString& birim = {});
inline const QString NET_UCRET_HATASI = QStringLiteral("Hata: Sayısal değer giriniz.");
inline const QString NET_UCRET_BEKLENIYOR = QStringLiteral("Sonuç bekleniyor...");
// The rates the rate box offers, in order; the first is preset.
inline const QStringList STOPAJ_ORANLARI{QStringLiteral("20"), QStringLiteral("15"), QStringLiteral("27")};

// The net-fee dialog of the finance window: the file, its amounts when it opened, and the net of the last
// computation that succeeded (emptied by one that failed). "KAYDET" saves that net, not the texts shown.
class FinansDuzenleme {
public:
    FinansDuzenleme(qint64 dosya_id, double anlasilan, double tahsil)
        : dosya_id_(dosya_id), anlasilan_(anlasilan), tahsil_(tahsil) {}

    qint64 dosya_id() const { return dosya_id_; }
    double anlasilan() const { return anlasilan_; }
    double tahsil() const { return tahsil_; }
    // The header's "Mevcut Net: " and the stored agreed amount.
    QString mevcut_net_metni() const;

    // "HESAPLA": the gross by the finance reader and the rate as a whole number; the computed fee, or no
    // value (and the kept net emptied) when either does not read.
    std::optional<NetUcret> hesapla(const QString& brut, const QString& oran);
    // The text the result area shows after hesapla: the four lines or the error.
    static QString sonuc_metni(const std::optional<NetUcret>& n);
    std::optional<double> tutulan_net() const { return hesap_ ? std::optional<double>(hesap_->net) : std::nullopt; }
    // The last computation that succeeded, or none.
    const std::optional<NetUcret>& son_hesap() const { return hesap_; }
    // "KAYDET": the kept net; with none, computes first from the texts; no value when there is still none.
    std::optional<double> kaydedilecek_net(const QString& brut, const QString& oran);

private:
    qint64 dosya_id_;
    double anlasilan_;
    double tahsil_;
    std::optional<NetUcret> hesap_;
};

} // namespace mirvelta

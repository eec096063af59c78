#pragma once
// A Word-to-PDF route for tests: available or not, reports success or not, and writes the given bytes to
// the target (or nothing), counting its calls.

#include "core/platform/pdf_donusturucu.h"
#include "support/gecici_klasor.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace mirvelta::test {

class SahtePdfDonusturucu : public platform::PdfDonusturucu {
public:
    // `yazar` null: writes nothing.
    SahtePdfDonusturucu(QString ad, bool var, bool bildirir, QByteArray yazar)
        : ad_(std::move(ad)), var_(var), bildirir_(bildirir), yazar_(std::move(yazar)) {}
    QString ad() const override { return ad_; }
    bool kullanilabilir(QString* neden) const override {
        if (!var_ && neden) {
            *neden = QStringLiteral("yok");
        }
        return var_;
    }
    bool donustur(const QString& kaynak, const QString& hedef, QString* hata) override {
        ++cagri;
        son_kaynak = kaynak;
        if (!yazar_.isNull()) {
            dosya_yaz(hedef, yazar_);
        }
        if (!bildirir_) {
            *hata = QStringLiteral("hata");
        }
        return bildirir_;
    }
    int cagri = 0;
    QString son_kaynak;

private:
    QString ad_;
    bool var_, bildirir_;
    QByteArray yazar_;
};

} // namespace mirvelta::test

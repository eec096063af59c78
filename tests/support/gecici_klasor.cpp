/*
 * Gives a test its own temporary directory tree, points the environment variables at it and
 * restores them on destruction; small helpers locate fixtures and read or write files. The two
 * reset functions run after each switch of the environment, on the way in and on the way out.
 */
#include "gecici_klasor.h"

#include "core/araclar/kurulum.h"
#include "core/sabitler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace mirvelta::test {

GeciciOrtam::GeciciOrtam() {
    QDir k(kok_.path());
    for (const char* alt : {"program", "kaynak", "ev/Desktop", "tmp"}) {
        k.mkpath(QString::fromLatin1(alt));
    }
    ortam_ayarla("MIRVELTA_BASE_DIR", program());
    ortam_ayarla("MIRVELTA_KAYNAK_DIZINI", kaynak());
    ortam_ayarla("HOME", ev());
    ortam_ayarla("TMPDIR", gecici());
    sabitleri_sifirla();
    kurulum_sifirla();
}

GeciciOrtam::~GeciciOrtam() {
    for (const auto& [ad, deger] : eski_) {
        // No value means the variable was not set before, so it is removed rather than left empty.
        if (deger) {
            qputenv(ad.constData(), *deger);
        } else {
            qunsetenv(ad.constData());
        }
    }
    sabitleri_sifirla();
    kurulum_sifirla();
}

void GeciciOrtam::ortam_ayarla(const char* ad, const QString& deger) {
    // Only the first change saves the old value: with HOME going from /a to /b to /c, /a is what
    // comes back.
    if (eski_.find(ad) == eski_.end()) {
        eski_[ad] = qEnvironmentVariableIsSet(ad) ? std::optional<QByteArray>(qgetenv(ad)) : std::nullopt;
    }
    qputenv(ad, QFile::encodeName(deger));
}

QString GeciciOrtam::program() const {
    return yol(QStringLiteral("program"));
}
QString GeciciOrtam::kaynak() const {
    return yol(QStringLiteral("kaynak"));
}
QString GeciciOrtam::ev() const {
    return yol(QStringLiteral("ev"));
}
QString GeciciOrtam::gecici() const {
    return yol(QStringLiteral("tmp"));
}
QString GeciciOrtam::yol(const QString& goreli) const {
    return QDir(kok_.path()).filePath(goreli);
}

QString fikstur(const QString& goreli) {
    const QString yol = QDir(QStringLiteral(MIRVELTA_TEST_VERI)).filePath(goreli);
    if (!QFileInfo::exists(yol)) {
        // Marks the test as failed but does not stop it; the path is still returned.
        ADD_FAILURE() << "Test fixture not found: " << yol.toStdString();
    }
    return yol;
}

QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file and an empty one look the same to the caller.
        return {};
    }
    return f.readAll();
}

bool dosya_yaz(const QString& yol, const QByteArray& icerik) {
    // Creates missing parent folders first, since opening a file does not.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return f.write(icerik) == icerik.size();
}

} // namespace mirvelta::test

#pragma once
// Temporary program, resource, home and temp folders for one test, with the environment pointed at them,
// so no test touches the real desktop, home or program folder.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace mirvelta::test {

class GeciciOrtam {
public:
    GeciciOrtam();
    ~GeciciOrtam();
    GeciciOrtam(const GeciciOrtam&) = delete;
    GeciciOrtam& operator=(const GeciciOrtam&) = delete;

    QString kok() const { return kok_.path(); }
    QString program() const;                  // MIRVELTA_BASE_DIR
    QString kaynak() const;                   // MIRVELTA_KAYNAK_DIZINI
    QString ev() const;                       // HOME
    QString gecici() const;                   // TMPDIR
    QString yol(const QString& goreli) const; // path below the root

private:
    void ortam_ayarla(const char* ad, const QString& deger);
    QTemporaryDir kok_;
    std::map<QByteArray, std::optional<QByteArray>> eski_;
};

// Path of a fixture below tests/data of this clone. When it is missing the calling test fails with a
// message saying where it was looked for.
QString fikstur(const QString& goreli);

// Reads a whole file; empty when it cannot be read.
QByteArray dosya_oku(const QString& yol);
// Writes a whole file, making its folders.
bool dosya_yaz(const QString& yol, const QByteArray& icerik);

} // namespace mirvelta::test

/*
 * Checks how the program's folders are resolved, that the inactive PDF module is reported once,
 * and that the resources folder and version text match the build. The path tests each create a
 * GeciciOrtam first, because the expected paths are built from its program, resources and home
 * folders. The PDF test instead routes Qt's messages into a shared list for the length of two
 * calls. The last test looks at the folder named by a build-time macro and needs no temporary
 * environment.
 */
#include "core/araclar/kurulum.h"
#include "core/sabitler.h"

#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mirvelta;
using mirvelta::test::GeciciOrtam;

namespace {

TEST(Sabitler, KlasorlerOrtamDegiskenlerindenMasaustuEvdenGelir) {
    GeciciOrtam ortam;
    EXPECT_EQ(BASE_DIR(), QDir::cleanPath(ortam.program()));
    EXPECT_EQ(KAYNAK_DIZINI(), QDir::cleanPath(ortam.kaynak()));
    const QString arsiv = QDir(ortam.ev()).filePath(QStringLiteral("Desktop/Mirvelta_Arsiv"));
    EXPECT_EQ(ARSIV_ANA_KLASOR(), arsiv);
    EXPECT_EQ(UZLASTIRMA_ARSIVI(), arsiv + QStringLiteral("/UZLASTIRMA_ARSIVI"));
    EXPECT_EQ(ARABULUCULUK_ARSIVI(), arsiv + QStringLiteral("/ARABULUCULUK_ARSIVI"));
    EXPECT_EQ(veritabani_yolu(), QDir(ortam.program()).filePath(QStringLiteral("mirvelta.db")));
    EXPECT_EQ(yedek_klasoru(), QDir(ortam.program()).filePath(QStringLiteral("Yedekler")));
}

TEST(Sabitler, OrtamDegiskeniYoksaCalistirilabilirinKlasoru) {
    GeciciOrtam ortam;
    qunsetenv("MIRVELTA_BASE_DIR");
    qunsetenv("MIRVELTA_KAYNAK_DIZINI");
    // Both resets must follow the removal of the variables, so that the lookups below start from
    // the changed environment rather than from values taken while the variables were set.
    sabitleri_sifirla();
    kurulum_sifirla();
    const QString exe_klasoru = QDir::cleanPath(QCoreApplication::applicationDirPath());
    EXPECT_EQ(BASE_DIR(), exe_klasoru);
    // Beside a test executable there is no "resources" folder; without an installed share folder the
    // resources are looked for in the program folder.
    if (!QFileInfo(QStringLiteral(MIRVELTA_KURULU_KAYNAK)).isDir()) {
        EXPECT_EQ(KAYNAK_DIZINI(), exe_klasoru);
    }
}

// Qt's message handler is a plain function pointer and cannot capture, so the lines go through
// this function-local list.
QStringList& satirlar() {
    static QStringList s;
    return s;
}
void yakala(QtMsgType, const QMessageLogContext&, const QString& m) {
    satirlar().append(m);
}

TEST(Sabitler, PdfModuluPasifSatiriBirKezYazilir) {
    satirlar().clear();
    const QtMessageHandler onceki = qInstallMessageHandler(yakala);
    const bool ilk = PDF_MODULE_AVAILABLE();
    const bool ikinci = PDF_MODULE_AVAILABLE();
    // The previous handler goes back before the checks: a failing ASSERT returns from the test at
    // once and would otherwise leave yakala installed.
    qInstallMessageHandler(onceki);
    EXPECT_FALSE(ilk);
    EXPECT_FALSE(ikinci);
    ASSERT_EQ(satirlar().size(), 1) << satirlar().join('\n').toStdString();
    EXPECT_TRUE(satirlar().at(0).startsWith(QStringLiteral("PDF Modülü Pasif: ")))
        << satirlar().at(0).toStdString();
    EXPECT_GT(satirlar().at(0).size(), QStringLiteral("PDF Modülü Pasif: ").size()) << "the reason follows";
}

} // namespace

TEST(Sabitler, KaynakKlasoruDuzeniVeSurum) {
    // The resources folder that the build links beside the program and the install copies.
    const QDir kaynak(QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI));
    for (const char* alt : {"SABLONLAR/ARABULUCULUK", "SABLONLAR/UZLASTIRMA", "mevzuat", "logos"}) {
        EXPECT_TRUE(QFileInfo(kaynak.filePath(QString::fromLatin1(alt))).isDir()) << alt;
    }
    EXPECT_STREQ(SURUM, MIRVELTA_SURUM);
    EXPECT_FALSE(QString::fromLatin1(SURUM).isEmpty());
}

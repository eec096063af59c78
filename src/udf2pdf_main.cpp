// mirvelta-udf2pdf: renders a UDF document into a PDF file.
//   mirvelta-udf2pdf <dosya.udf> [çıktı.pdf]
// The output defaults to the input path with its extension replaced by ".pdf". Prints the result and
// exits with 0 on success, 1 on failure.
#include "core/araclar/udf/udf_to_pdf.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

void yaz(const QString& satir) {
    const QByteArray b = (satir + QLatin1Char('\n')).toUtf8();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // No window is shown: the offscreen platform is enough unless the caller chose another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList argumanlar = QCoreApplication::arguments();
    if (argumanlar.size() < 2) {
        yaz(QStringLiteral("Kullanım: %1 <dosya.udf> [çıktı.pdf]")
                .arg(QFileInfo(argumanlar.value(0)).fileName()));
        return 1;
    }
    const QString girdi = argumanlar.at(1);
    QString cikti = argumanlar.value(2);
    if (cikti.isEmpty()) {
        const QFileInfo bilgi(girdi);
        const QString ad = bilgi.fileName();
        const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
        const QString kok = nokta > 0 ? ad.left(nokta) : ad;
        cikti = girdi.left(girdi.size() - ad.size()) + kok + QStringLiteral(".pdf");
    }
    const auto [basarili, mesaj] = mirvelta::udf::UDFtoPDFConverter::convert(girdi, cikti);
    yaz(mesaj);
    return basarili ? 0 : 1;
}

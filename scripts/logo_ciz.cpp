// Draws the program's logos into resources/logos: logo_ana.png (300 x 300), logo_kucuk.png (128 x 128)
// and logo_32x32.png (32 x 32). A blue rounded tile with a white scale of justice; the two larger ones
// carry the name "Mirvelta" under it.
//
//   g++ -std=c++20 -fPIC scripts/logo_ciz.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/logo_ciz
//   QT_QPA_PLATFORM=offscreen /tmp/logo_ciz resources/logos
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

void ciz(const QString& yol, int n, bool adli) {
    QImage resim(n, n, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal k = n / 100.0;
    QLinearGradient zemin(0, 0, 0, n);
    zemin.setColorAt(0, QColor("#3498db"));
    zemin.setColorAt(1, QColor("#1f5f8b"));
    QPainterPath kutu;
    kutu.addRoundedRect(QRectF(2 * k, 2 * k, 96 * k, 96 * k), 22 * k, 22 * k);
    p.fillPath(kutu, zemin);

    // The scale: a post, a beam and two pans, drawn higher when the name goes below.
    const qreal ust = adli ? 14 : 20;
    const qreal olcek = adli ? 0.78 : 1.0;
    p.translate(50 * k, ust * k);
    p.scale(olcek, olcek);
    p.translate(-50 * k, 0);
    QPen kalem(Qt::white, 5 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.drawLine(QPointF(50 * k, 6 * k), QPointF(50 * k, 62 * k));     // post
    p.drawLine(QPointF(20 * k, 16 * k), QPointF(80 * k, 16 * k));    // beam
    p.drawLine(QPointF(34 * k, 66 * k), QPointF(66 * k, 66 * k));    // foot
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50 * k, 6 * k), 3.5 * k, 3.5 * k);
    kalem.setWidth(qMax(1, int(2.5 * k)));
    p.setPen(kalem);
    for (const qreal x : {20.0, 80.0}) {
        p.drawLine(QPointF(x * k, 16 * k), QPointF((x - 11) * k, 40 * k));
        p.drawLine(QPointF(x * k, 16 * k), QPointF((x + 11) * k, 40 * k));
        QPainterPath kefe;
        kefe.moveTo((x - 13) * k, 40 * k);
        kefe.arcTo(QRectF((x - 13) * k, 32 * k, 26 * k, 16 * k), 180, 180);
        kefe.closeSubpath();
        p.fillPath(kefe, Qt::white);
    }
    p.resetTransform();
    if (adli) {
        QFont yazi(QStringLiteral("DejaVu Sans"));
        yazi.setBold(true);
        yazi.setPixelSize(int(17 * k));
        p.setFont(yazi);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 70 * k, n, 22 * k), Qt::AlignCenter, QStringLiteral("Mirvelta"));
    }
    p.end();
    resim.save(yol, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication uygulama(argc, argv);
    const QDir hedef(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/logos"));
    ciz(hedef.filePath(QStringLiteral("logo_ana.png")), 300, true);
    ciz(hedef.filePath(QStringLiteral("logo_kucuk.png")), 128, true);
    ciz(hedef.filePath(QStringLiteral("logo_32x32.png")), 32, false);
    return 0;
}

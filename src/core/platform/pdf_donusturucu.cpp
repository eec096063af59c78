/*
 * Makes a PDF from a document by trying converters in order until one leaves a non-empty file at
 * the target. belgeyi_pdfe_donustur drives this: it clears the target, asks each converter whether
 * it can run, runs it, checks the file itself and gathers a reason for each failed attempt. The
 * LibreOffice converter works as a time-limited child process in a throwaway folder and moves its
 * result to the target at the end; the Word converter passes the work on to the platform's
 * automation functions.
 */
#include "pdf_donusturucu.h"

#include "platform.h"
#include "platform_ic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>

namespace mirvelta::platform {

namespace {

class WordDonusturucu : public PdfDonusturucu {
public:
    QString ad() const override { return QStringLiteral("Word"); }
    bool kullanilabilir(QString* neden) const override { return word_otomasyonu_var(neden); }
    bool donustur(const QString& kaynak, const QString& hedef, QString* hata) override {
        return ic::word_ile_pdf(kaynak, hedef, hata);
    }
};

// Looks only at existence and size, not at the content: a file of 0 bytes fails, one of any other
// size passes.
bool pdf_var(const QString& yol) {
    const QFileInfo f(yol);
    return f.exists() && f.isFile() && f.size() > 0;
}

// Copies `kaynak` to `hedef` through a temporary file beside the target and one rename, so the target
// is either the whole new PDF or absent.
bool pdf_yerine_koy(const QString& kaynak, const QString& hedef, QString* hata) {
    const QString gecici = hedef + QStringLiteral(".yaziliyor");
    // QFile::copy refuses to overwrite, so a temporary file left by an interrupted run would make
    // every later copy to this target fail.
    QFile::remove(gecici);
    if (!QFile::copy(kaynak, gecici)) {
        *hata = QStringLiteral("PDF hedef klasöre kopyalanamadı: %1").arg(hedef);
        return false;
    }
    if (!yerine_koy(gecici, hedef, hata)) {
        QFile::remove(gecici);
        return false;
    }
    return true;
}

} // namespace

// The search happens once, when the object is made; a program installed later is found only by a
// new object. A path given by the caller is kept as it is and tested in kullanilabilir.
LibreOfficeDonusturucu::LibreOfficeDonusturucu(QString program, std::chrono::milliseconds sure_siniri)
    : program_(program.isEmpty() ? libreoffice_bul() : std::move(program)), sure_siniri_(sure_siniri) {}

QString LibreOfficeDonusturucu::ad() const {
    return QStringLiteral("LibreOffice");
}

// The file is tested on each call, so a program removed since construction is noticed. neden may
// be null here, unlike hata in donustur, which is written without a test.
bool LibreOfficeDonusturucu::kullanilabilir(QString* neden) const {
    if (program_.isEmpty() || !QFileInfo(program_).isExecutable()) {
        if (neden) {
            *neden = QStringLiteral("LibreOffice bulunamadı");
        }
        return false;
    }
    return true;
}

QStringList LibreOfficeDonusturucu::argumanlar(const QString& profil_klasoru, const QString& cikti_klasoru,
                                               const QString& kaynak) {
    // A profile of its own keeps the run apart from a LibreOffice the user has open; with a shared
    // profile the new process would hand its work to the running one. This option takes a URL, not
    // a path, hence the encoding: a space becomes %20.
    return {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil_klasoru).toString(QUrl::FullyEncoded),
            QStringLiteral("--headless"),
            QStringLiteral("--norestore"),
            QStringLiteral("--nologo"),
            QStringLiteral("--nolockcheck"),
            QStringLiteral("--convert-to"),
            QStringLiteral("pdf"),
            QStringLiteral("--outdir"),
            QDir::toNativeSeparators(cikti_klasoru),
            QDir::toNativeSeparators(QFileInfo(kaynak).absoluteFilePath())};
}

bool LibreOfficeDonusturucu::donustur(const QString& kaynak, const QString& hedef, QString* hata) {
    QString neden;
    if (!kullanilabilir(&neden)) {
        *hata = neden;
        return false;
    }
    // The profile and the output of this run live in a folder of their own that only this user can
    // enter; it goes with everything in it when the run ends.
    QString kok = ozel_gecici_klasor();
    if (kok.isEmpty()) {
        kok = gecici_klasor();
    }
    // The X letters are replaced to make a unique name, so runs at the same time do not share a
    // profile or an output folder. The destructor removes the folder on every return below.
    QTemporaryDir klasor(QDir(kok).filePath(QStringLiteral("pdf-XXXXXX")));
    if (!klasor.isValid()) {
        *hata = QStringLiteral("Geçici klasör oluşturulamadı: %1").arg(klasor.errorString());
        return false;
    }
    const QString profil = klasor.filePath(QStringLiteral("profil"));
    const QString cikti = klasor.filePath(QStringLiteral("cikti"));
    if (!QDir().mkpath(profil) || !QDir().mkpath(cikti)) {
        *hata = QStringLiteral("Geçici klasör oluşturulamadı: %1").arg(klasor.path());
        return false;
    }
    // The outcome is read in a fixed order: started, timed out, exit code. The exit code says
    // something only about a process that started and ended by itself.
    const SurecSonucu s = sinirli_calistir(program_, argumanlar(profil, cikti, kaynak), sure_siniri_);
    if (!s.basladi) {
        *hata = QStringLiteral("LibreOffice başlatılamadı: %1").arg(s.hata);
        return false;
    }
    // The limit is shown in whole seconds, rounded down: 1500 ms reads as 1.
    if (s.zaman_asimi) {
        *hata = QStringLiteral("LibreOffice %1 saniye içinde bitirmedi ve durduruldu")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(sure_siniri_).count());
        return false;
    }
    if (s.cikis_kodu != 0) {
        *hata = QStringLiteral("LibreOffice %1 koduyla bitti%2")
                    .arg(s.cikis_kodu)
                    .arg(s.hata.isEmpty() ? QString() : QStringLiteral(": ") + s.hata);
        return false;
    }
    // An exit code of 0 does not prove that a file was written. The folder was created for this
    // run, so a PDF in it can only be its result, and its name need not be worked out from the
    // source's name.
    const QFileInfoList pdfler =
        QDir(cikti).entryInfoList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files);
    if (pdfler.isEmpty() || pdfler.first().size() == 0) {
        *hata = QStringLiteral("LibreOffice başarı bildirdi ama PDF yazmadı");
        return false;
    }
    // The PDF must be copied out before this function returns, since the temporary folder
    // disappears with it.
    return pdf_yerine_koy(pdfler.first().absoluteFilePath(), hedef, hata);
}

// The search path comes first, then on Windows the usual install folders, because the installer
// does not add the program to the path there. An empty result means not found, which
// kullanilabilir turns into a reason.
QString libreoffice_bul() {
    for (const char* ad : {"soffice", "libreoffice"}) {
        const QString yol = QStandardPaths::findExecutable(QString::fromLatin1(ad));
        if (!yol.isEmpty()) {
            return yol;
        }
    }
#ifdef _WIN32
    for (const char* yol : {"C:/Program Files/LibreOffice/program/soffice.exe",
                            "C:/Program Files (x86)/LibreOffice/program/soffice.exe"}) {
        if (QFileInfo(QString::fromLatin1(yol)).isExecutable()) {
            return QString::fromLatin1(yol);
        }
    }
#endif
    return {};
}

std::unique_ptr<PdfDonusturucu> word_donusturucu() {
    return std::make_unique<WordDonusturucu>();
}

// The order is the preference: LibreOffice is tried only when Word is unavailable or has failed.
std::vector<std::unique_ptr<PdfDonusturucu>> varsayilan_donusturuculer() {
    std::vector<std::unique_ptr<PdfDonusturucu>> yollar;
    yollar.push_back(word_donusturucu());
    yollar.push_back(std::make_unique<LibreOfficeDonusturucu>());
    return yollar;
}

PdfSonucu belgeyi_pdfe_donustur(const QString& kaynak, const QString& hedef,
                                const std::vector<std::unique_ptr<PdfDonusturucu>>& yollar) {
    PdfSonucu sonuc;
    // The old PDF goes before anything else is checked, so after a failed call it cannot pass for
    // the new result. If it cannot be removed, no converter runs.
    if (QFileInfo::exists(hedef) && !QFile::remove(hedef)) {
        sonuc.hatalar << QStringLiteral("Önceki PDF silinemedi (dosya açık olabilir): %1").arg(hedef);
        return sonuc;
    }
    if (!QFileInfo(kaynak).isFile()) {
        sonuc.hatalar << QStringLiteral("Word dosyası bulunamadı: %1").arg(kaynak);
        return sonuc;
    }
    for (const auto& yol : yollar) {
        QString neden;
        if (!yol->kullanilabilir(&neden)) {
            sonuc.hatalar << yol->ad() + QStringLiteral(": ") + neden;
            continue;
        }
        const bool bildirdi = yol->donustur(kaynak, hedef, &neden);
        // The converter's word is not enough; the file must be there too. On success hatalar may
        // still hold the reasons of earlier converters, so callers must judge by basarili, not by
        // an empty list.
        if (bildirdi && pdf_var(hedef)) {
            sonuc.basarili = true;
            sonuc.yontem = yol->ad();
            return sonuc;
        }
        // A converter that claimed success gives no usable reason, so one is set here for the
        // list.
        if (bildirdi) {
            neden = QStringLiteral("başarı bildirdi ama PDF yazılmadı");
        }
        sonuc.hatalar << yol->ad() + QStringLiteral(": ") + neden;
        QFile::remove(hedef); // an empty or partial file is no result
    }
    // Without this entry an empty converter list would fail with no reason at all.
    if (yollar.empty()) {
        sonuc.hatalar << QStringLiteral("PDF dönüştürücüsü yok");
    }
    return sonuc;
}

} // namespace mirvelta::platform

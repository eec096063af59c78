#pragma once
// Word document to PDF, through programs outside Mirvelta.
//
// Two routes share one interface: Word automation (Windows, when Word is installed) and LibreOffice in
// headless mode (found on PATH, or in its usual Windows folder). belgeyi_pdfe_donustur() tries the routes
// in order; the old target PDF is removed first and a route counts as successful only when a new,
// non-empty PDF stands at the target afterwards, whatever the program's exit code said.

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace mirvelta::platform {

class PdfDonusturucu {
public:
    virtual ~PdfDonusturucu() = default;
    // A short name for messages and the console ("Word", "LibreOffice").
    virtual QString ad() const = 0;
    // Whether the route can run at all here; `neden` tells why not.
    virtual bool kullanilabilir(QString* neden) const = 0;
    // Converts the Word file `kaynak` into the PDF `hedef`. true means the program reported success; the
    // caller still checks that the PDF exists.
    virtual bool donustur(const QString& kaynak, const QString& hedef, QString* hata) = 0;
};

// LibreOffice headless: `soffice --headless --convert-to pdf --outdir <folder> <file>` started from an
// argument list, with a profile folder of its own for every run (a running office or a locked profile
// never blocks it), into a private temporary folder whose PDF is then moved to the target. A run that
// takes longer than `sure_siniri` is ended (with every process it started) and fails.
class LibreOfficeDonusturucu : public PdfDonusturucu {
public:
    static constexpr std::chrono::seconds VARSAYILAN_SURE{120};

    // `program`: the soffice executable; empty: the one libreoffice_bul() finds.
    explicit LibreOfficeDonusturucu(QString program = {},
                                    std::chrono::milliseconds sure_siniri = VARSAYILAN_SURE);
    QString ad() const override;
    bool kullanilabilir(QString* neden) const override;
    bool donustur(const QString& kaynak, const QString& hedef, QString* hata) override;

    // The arguments of one run (pure text, tested on every system).
    static QStringList argumanlar(const QString& profil_klasoru, const QString& cikti_klasoru,
                                  const QString& kaynak);

private:
    QString program_;
    std::chrono::milliseconds sure_siniri_;
};

// soffice (or libreoffice) on PATH; on Windows also "C:\Program Files\LibreOffice\program\soffice.exe".
// Empty when none is found.
QString libreoffice_bul();

// Word automation: the Windows layer's route. Here it is never available (PDF_MODULE_AVAILABLE false).
std::unique_ptr<PdfDonusturucu> word_donusturucu();

// The routes in the order the program tries them: Word automation when it is available, then LibreOffice.
std::vector<std::unique_ptr<PdfDonusturucu>> varsayilan_donusturuculer();

struct PdfSonucu {
    bool basarili = false;
    QString yontem;   // the route that wrote the PDF
    QStringList hatalar; // why each route tried did not give a PDF, "<ad>: <neden>"
};

// Removes an earlier `hedef` (a removal that fails ends here: an old PDF would pass for a new one), then
// tries each route until one leaves a new, non-empty PDF at `hedef`.
PdfSonucu belgeyi_pdfe_donustur(const QString& kaynak, const QString& hedef,
                                const std::vector<std::unique_ptr<PdfDonusturucu>>& yollar);

// --- Bounded processes -------------------------------------------------------------------------------
struct SurecSonucu {
    bool basladi = false;
    bool zaman_asimi = false; // ended after the time limit
    int cikis_kodu = -1;
    QString hata; // why it did not start, or its error output (shortened)
};

// Runs `program` with `argumanlar` without a shell and without a window, waits at most `sure_siniri`;
// when that passes, the program and every process it started are ended.
SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar,
                             std::chrono::milliseconds sure_siniri);

} // namespace mirvelta::platform

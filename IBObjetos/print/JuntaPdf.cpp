/*
 * Joins PDFs into one file with qpdf, either from files on disk or from documents held in memory.
 * Each public join checks its inputs, then hands EscribeJunto a lambda that reads every source
 * into a vector of QPDF objects and returns the one to write. EscribeJunto writes that document to
 * a side file from FicheroAparte and moves it over the output only once qpdf has finished. Any
 * qpdf exception becomes a message naming what was being read or written at the time.
 */
#include "IBObjetos/print/JuntaPdf.h"

// qpdf's current API, without its old PointerHolder type.
#define POINTERHOLDER_TRANSITION 4

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "IBObjetos/print/FicheroAparte.h"
#include "IBObjetos/print/RegistroPrint.h"

namespace {

// What both joins share: the output written aside and moved in place only when whole. `junta`
// reads the inputs into `fuentes` (they must outlive the writing) and gives the document to
// write, naming in `leyendo` what it is reading for the message of a failure.
bool EscribeJunto(const QString& salida, QString* error, const char* que,
                  const std::function<QPDF&(std::vector<std::unique_ptr<QPDF>>& fuentes, QString& leyendo)>& junta) {
    // Sets the caller's reason when one is asked for and logs it with the caller's prefix;
    // returning false lets every failure path end in a single return.
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << que << salida << motivo;
        return false;
    };
    FicheroAparte aparte(salida);
    QString motivo;
    // Prepara must succeed before Nombre is asked for the side file's path; when it fails, nothing
    // has been written.
    if (!aparte.Prepara(&motivo)) return falla(motivo);
    const QByteArray nombreAparte = aparte.Nombre();

    QString leyendo;
    try {
        // Declared inside the try so the sources are released only after the writer is done with
        // the pages copied from them.
        std::vector<std::unique_ptr<QPDF>> fuentes;
        QPDF& junto = junta(fuentes, leyendo);
        // From here on a failure is in writing, so the message names the output rather than the
        // last input read.
        leyendo = salida;
        QPDFWriter escritor(junto, nombreAparte.constData());
        escritor.setStaticID(false);
        // qpdf reports a bad input or a failed write by throwing, and the side file is not moved
        // into place then.
        escritor.write();
    } catch (const std::exception& ex) {
        qCWarning(lcPrint) << "qpdf:" << ex.what();
        return falla(QStringLiteral("Error en %1: %2").arg(leyendo, QString::fromLocal8Bit(ex.what())));
    }

    // Reached only after a whole write: the existing output is replaced here and not before.
    if (!aparte.Sustituye(&motivo)) return falla(motivo);
    return true;
}

}  // namespace

bool JuntaPdf::Junta(const QStringList& entradas, const QString& salida, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se juntan los Pdf en" << salida << motivo;
        return false;
    };
    // Checked before qpdf runs so that a missing file gets its own message instead of a parser
    // error.
    if (entradas.isEmpty()) return falla(QStringLiteral("No hay ficheros Pdf que juntar"));
    for (const QString& e : entradas)
        if (!QFileInfo(e).isFile()) return falla(QStringLiteral("No existe el fichero %1").arg(e));

    return EscribeJunto(salida, error, "No se juntan los Pdf en",
                        [&](std::vector<std::unique_ptr<QPDF>>& fuentes, QString& leyendo) -> QPDF& {
                            // The inputs stay open until the output is written: their pages are
                            // copied from them then.
                            fuentes.push_back(std::make_unique<QPDF>());
                            // The first entry is a new empty document that receives the pages, and
                            // the inputs follow it in the vector. For two inputs of 2 and 3 pages
                            // the vector holds three documents, and the output gets 5 pages, those
                            // of the first input first.
                            QPDF& junto = *fuentes.front();
                            junto.emptyPDF();
                            QPDFPageDocumentHelper paginas(junto);
                            for (const QString& e : entradas) {
                                leyendo = e;
                                auto fuente = std::make_unique<QPDF>();
                                // Warnings about a damaged but readable input are not printed; a
                                // file that cannot be parsed still throws and is reported under
                                // its name.
                                fuente->setSuppressWarnings(true);
                                fuente->processFile(QFile::encodeName(e).constData());
                                // addPage with false appends each page at the end, keeping both
                                // the order of the inputs and the order of pages within each
                                // input.
                                for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fuente).getAllPages())
                                    paginas.addPage(pagina, false);
                                fuentes.push_back(std::move(fuente));
                            }
                            return junto;
                        });
}

bool JuntaPdf::JuntaPartes(const std::vector<QByteArray>& partes, const QString& salida, QString* error) {
    if (partes.empty()) {
        if (error) *error = QStringLiteral("No hay ficheros Pdf que juntar");
        qCWarning(lcPrint) << "No se juntan las partes del Pdf" << salida << "sin partes";
        return false;
    }
    return EscribeJunto(salida, error, "No se juntan las partes del Pdf",
                        [&](std::vector<std::unique_ptr<QPDF>>& fuentes, QString& leyendo) -> QPDF& {
                            // The first part is the document the others' pages are added to: its
                            // catalog and properties stay. Every part is read where it lies.
                            for (size_t i = 0; i < partes.size(); ++i) {
                                // The part's position, counted from 1, names it in messages and is
                                // the description handed to qpdf.
                                leyendo = QStringLiteral("parte %1").arg(i + 1);
                                auto fuente = std::make_unique<QPDF>();
                                fuente->setSuppressWarnings(true);
                                const QByteArray nombre = leyendo.toUtf8();
                                // qpdf reads the bytes where they lie, so the caller's partes must
                                // live until the write ends, which holds while JuntaPartes runs.
                                fuente->processMemoryFile(nombre.constData(), partes[i].constData(),
                                                          size_t(partes[i].size()));
                                fuentes.push_back(std::move(fuente));
                            }
                            // The first part is itself the target, not an empty document: for
                            // three parts of 1, 4 and 2 pages, the output holds 7 pages in part
                            // order.
                            QPDF& junto = *fuentes.front();
                            QPDFPageDocumentHelper paginas(junto);
                            for (size_t i = 1; i < fuentes.size(); ++i)
                                for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fuentes[i]).getAllPages())
                                    paginas.addPage(pagina, false);
                            return junto;
                        });
}

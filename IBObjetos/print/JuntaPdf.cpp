#include "IBObjetos/print/JuntaPdf.h"

// qpdf's current API, without its old PointerHolder type.
#define POINTERHOLDER_TRANSITION 4

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "IBObjetos/print/FicheroAparte.h"
#include "IBObjetos/print/RegistroPrint.h"

bool JuntaPdf::Junta(const QStringList& entradas, const QString& salida, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se juntan los Pdf en" << salida << motivo;
        return false;
    };
    if (entradas.isEmpty()) return falla(QStringLiteral("No hay ficheros Pdf que juntar"));
    for (const QString& e : entradas)
        if (!QFileInfo(e).isFile()) return falla(QStringLiteral("No existe el fichero %1").arg(e));

    FicheroAparte aparte(salida);
    QString motivo;
    if (!aparte.Prepara(&motivo)) return falla(motivo);
    const QByteArray nombreAparte = aparte.Nombre();

    QString leyendo;
    try {
        // The inputs stay open until the output is written: their pages are copied from them then.
        std::vector<std::unique_ptr<QPDF>> fuentes;
        QPDF junto;
        junto.emptyPDF();
        QPDFPageDocumentHelper paginas(junto);
        for (const QString& e : entradas) {
            leyendo = e;
            auto fuente = std::make_unique<QPDF>();
            fuente->setSuppressWarnings(true);
            fuente->processFile(QFile::encodeName(e).constData());
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fuente).getAllPages())
                paginas.addPage(pagina, false);
            fuentes.push_back(std::move(fuente));
        }
        leyendo = salida;
        QPDFWriter escritor(junto, nombreAparte.constData());
        escritor.setStaticID(false);
        escritor.write();
    } catch (const std::exception& ex) {
        qCWarning(lcPrint) << "qpdf:" << ex.what();
        return falla(QStringLiteral("Error en %1: %2").arg(leyendo, QString::fromLocal8Bit(ex.what())));
    }

    if (!aparte.Sustituye(&motivo)) return falla(motivo);
    return true;
}

bool JuntaPdf::JuntaPartes(const std::vector<QByteArray>& partes, const QString& salida, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se juntan las partes del Pdf" << salida << motivo;
        return false;
    };
    if (partes.empty()) return falla(QStringLiteral("No hay ficheros Pdf que juntar"));

    FicheroAparte aparte(salida);
    QString motivo;
    if (!aparte.Prepara(&motivo)) return falla(motivo);
    const QByteArray nombreAparte = aparte.Nombre();

    try {
        // The first part is the document the others' pages are added to: its catalog and
        // properties stay. Every part is read where it lies, so they live until the end.
        std::vector<std::unique_ptr<QPDF>> fuentes;
        for (size_t i = 0; i < partes.size(); ++i) {
            auto fuente = std::make_unique<QPDF>();
            fuente->setSuppressWarnings(true);
            const std::string nombre = "parte " + std::to_string(i + 1);
            fuente->processMemoryFile(nombre.c_str(), partes[i].constData(), size_t(partes[i].size()));
            fuentes.push_back(std::move(fuente));
        }
        QPDF& junto = *fuentes.front();
        QPDFPageDocumentHelper paginas(junto);
        for (size_t i = 1; i < fuentes.size(); ++i)
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fuentes[i]).getAllPages())
                paginas.addPage(pagina, false);
        QPDFWriter escritor(junto, nombreAparte.constData());
        escritor.setStaticID(false);
        escritor.write();
    } catch (const std::exception& ex) {
        qCWarning(lcPrint) << "qpdf:" << ex.what();
        return falla(QStringLiteral("Error en %1: %2").arg(salida, QString::fromLocal8Bit(ex.what())));
    }

    if (!aparte.Sustituye(&motivo)) return falla(motivo);
    return true;
}

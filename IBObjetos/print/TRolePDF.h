// The PDF writer of the printing engines: document properties, a canvas for the current page,
// new pages, and the end of the document, which writes the file (and opens it when asked).
#pragma once

#include <QString>
#include <memory>

#include "IBObjetos/print/TLienzo.h"

enum TPageSize : quint8 { psCustom = 0, psA4 = 1, psLetter = 2, psLegal = 3 };
enum TPageOrientation : quint8 { ppoPortrait = 0, ppoLandscape = 1 };

class TRolePDF {
public:
    TRolePDF();
    ~TRolePDF();
    TRolePDF(const TRolePDF&) = delete;
    TRolePDF& operator=(const TRolePDF&) = delete;

    QString FileName;
    QString Author, Title, Subject, Keywords, Creator;
    bool AutoLaunch = false;
    // Finished pages are painted on other threads while the next ones are laid out, for an engine
    // that never goes back to a page once it has started the next; the file is still only in
    // place when EndDoc succeeds. Read by BeginDoc.
    bool PintaAlAvanzar = false;

    TPageSize PageSize() const { return pageSize_; }
    void SetPageSize(TPageSize tamano);
    TPageOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPageOrientation orientacion);
    // Written in points; read in the canvas's units (1/100 inch) once a document has begun,
    // in points before.
    int PageWidthPuntos() const { return anchoPuntos_; }
    int PageHeightPuntos() const { return altoPuntos_; }
    void SetPageWidth(int puntos) { anchoPuntos_ = puntos; }
    void SetPageHeight(int puntos) { altoPuntos_ = puntos; }
    int PageWidth() const;
    int PageHeight() const;
    int PageCount() const;

    void BeginDoc();
    TLienzo& Canvas();
    void NewPage();
    // Writes the file; false, with the reason in Error(), when it cannot be written.
    bool EndDoc();
    QString Error() const { return error_; }
    bool Abierto() const { return abierto_; }
    const TDocumentoImpreso& Documento() const { return documento_; }

private:
    class Escritor;
    void terminaEscritor();

    TPageSize pageSize_ = psA4;
    TPageOrientation orientation_ = ppoPortrait;
    int anchoPuntos_ = 595;
    int altoPuntos_ = 842;
    bool abierto_ = false;
    TDocumentoImpreso documento_;
    QString error_;
    std::unique_ptr<Escritor> escritor_;
};

// The preview component: it records the pages a run draws, shows them with zoom and page moves,
// prints all or one of them on the application's printer, and saves or loads them as a page
// file. TREPORTPANTALLA shows it.
//
// Zoom is a percentage of the page's real size on the screen: at 100 one page inch takes the
// screen's logical inch (its dpi in pixels). The current page is drawn as a white sheet on grey,
// centred when it is smaller than the view and scrolled otherwise. Failures to save or load are
// shown through the system's message box and leave the pages as they were; a failed print is
// logged and left to the caller to tell (UltimoError), since engines word it their own way.
#pragma once

#include <QAbstractScrollArea>

#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TiposImpresion.h"

class TVistaPrevia : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVistaPrevia(QWidget* padre = nullptr);

    static constexpr int ZoomMinimo = 10;
    static constexpr int ZoomMaximo = 1000;
    static constexpr int Margen = 10;  // grey pixels round the sheet

    TOrientacionPapel Orientation = opPortrait;  // set before BeginDoc
    QString Titulo;                              // print-job title

    // Starts a new document of one empty page, sized by Orientation.
    void BeginDoc();
    TLienzo& Canvas();
    void NewPage();
    void EndDoc();  // shows the first page
    int PageWidth() const;   // page units; landscape swaps them
    int PageHeight() const;
    int PageCount() const { return documento_.PageCount(); }
    const TDocumentoImpreso& Documento() const { return documento_; }
    TDocumentoImpreso& Documento() { return documento_; }

    int Zoom() const { return zoom_; }  // percent, ZoomMinimo .. ZoomMaximo
    void SetZoom(int zoom);
    void ZoomAjustado();                // the whole page in view
    int PaginaActual() const { return actual_; }  // from 1; 0 with no pages
    void IrAPagina(int pagina);                   // clamped to 1 .. PageCount
    void Desplaza(int dx, int dy);                // scrolls by pixels

    bool Print();                  // every page on the application's printer
    bool PrintPagina(int pagina);  // one page, from 1
    QString UltimoError() const { return error_; }  // why the last print failed
    bool SavePages(const QString& fichero);
    bool LoadPages(const QString& fichero);

    // The sheet of the current page in the viewport's pixels.
    QRect RectanguloHoja() const;

signals:
    void PaginaCambiada();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QSize tamanoPaginaPixeles() const;
    bool imprime(int desde, int hasta);
    void ajustaBarras();
    TDocumentoImpreso documento_;
    int zoom_ = 170;
    int actual_ = 0;
    QString error_;
};

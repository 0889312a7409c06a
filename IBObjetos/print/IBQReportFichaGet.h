// The record-sheet component: a form fills a list of items (texts, pictures, boxes) placed by line
// and column of a character grid laid over the page, picks the output and prints. It shares the
// output dialog, the preview form and the PDF writer with the listing component.
//
// Graphic outputs (preview, printer, PDF, terminal page file) draw the header, the frames and the
// items; the text outputs (matrix printer, print file, terminal spool file) write each page as
// PLargoTotal lines with the header lines and every item's text at its line and column; the
// spreadsheet gets every item's text in the cell of its line and column.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "IBObjetos/print/TiposImpresion.h"

class TDocumentoImpreso;
class TRolePDF;

// One printed element.
struct TItemsListado {
    TItemsListado();

    quint16 Linea = 0;      // grid line of the top of the text
    quint16 Columna = 0;    // grid column of the left of the text
    quint8 Alineacion = 0;  // 1: right-aligned in a field of 11 columns starting at Columna
    QFont Fuente;           // "MS Sans Sherif" on a new item
    QString Texto;
    QString Grafico;    // a picture file drawn instead of the text
    qint16 Arriba = 0;  // box, in page units
    qint16 Izquierda = 0;
    qint16 Abajo = 0;
    qint16 Derecha = 0;
    quint8 Tipo = 0;    // 0 text or picture, 1 box
    qint32 Pagina = 0;  // 0: the current page

    static constexpr int AnchoDerecha = 11;  // columns of a right-aligned field
};

class IBQReportFichaGet : public QObject {
    Q_OBJECT
public:
    explicit IBQReportFichaGet(QObject* parent = nullptr);
    ~IBQReportFichaGet() override;

    // ---- published properties
    QString TituloListado;
    bool Sistema = true;  // the header line with date, company, period and page
    quint16 Pagina = 1;
    QString Empresa, Periodo;
    QString Fecha;  // "dd/mm/yy" of the day the component was made
    QStringList CondicionesA, CondicionesB;
    quint16 OrigenDerecha = 0;
    quint16 PAnchoTotal = 132;
    quint16 PLargoTotal = 66;
    bool Pijama = false;
    TTipoSalida TipoSalidaImpresora = tsImpresora;
    TTipoImpresora TipoImpresora = tiWindows;
    TOrientacionPapel OrientacionPapel = opPortrait;
    quint16 TamanoLetra = 7;
    bool Cuadricula = false;       // frame over the whole page
    bool CuadriculaMedia = false;  // frame over the upper half
    bool PintaCabecera = true;
    bool Asistencia = false;  // grid of 31 day columns (not on PDF)
    QString NombreFichero;    // the print file chosen in the output dialog

    std::function<void(QObject* Sender)> AlEmpezarListado;  // after the header
    std::function<void(QObject* Sender)> AlAcabarListado;   // after the last item (graphic)

    // ---- the items
    void LimpiaItems();
    void NuevoItem();  // a fresh ItemActual
    // Appends ItemActual to the list, which then holds that very item: changes made to
    // ItemActual afterwards still reach it. Appending it again appends a copy.
    void AnadeItem();
    TItemsListado& ItemActual() { return *actual_; }
    int CuentaItems() const { return static_cast<int>(items_.size()); }
    const TItemsListado& Item(int i) const { return *items_.at(static_cast<size_t>(i)); }

    // ---- operations
    void SeleccionaSalida();
    void Imprime();

    // ---- outcome of the choice and of the last run
    bool Cancelado() const { return cancelado_; }
    TRolePDF& Pdf();
    // The pages of the last graphic run (preview, printer, page file or PDF).
    const TDocumentoImpreso& Documento() const;
    // The header as text lines, as the last run built it.
    const QStringList& LineasCabecera() const { return cabecera_; }
    // Cell size of the last graphic run, in page units.
    int AnchoColumna() const { return anchoColumna_; }
    int AltoLinea() const { return altoLinea_; }

    // The text page's line with `texto` written over it from `columna` (0-based), blanks added
    // where the line is shorter; right-aligned texts end 11 columns on and lose their left part.
    static QString ColocaTexto(const QString& linea, int columna, const QString& texto, bool derecha);

private:
    struct Ejecucion;
    friend struct Ejecucion;

    std::vector<std::unique_ptr<TItemsListado>> items_;
    std::unique_ptr<TItemsListado> nuevo_;  // ItemActual while it is not in the list
    TItemsListado* actual_ = nullptr;
    std::unique_ptr<TRolePDF> pdf_;
    std::unique_ptr<TDocumentoImpreso> documento_;
    QStringList cabecera_;
    bool cancelado_ = false;
    bool ultimoPdf_ = false;  // the last graphic run went to the PDF writer
    int anchoColumna_ = 0;
    int altoLinea_ = 0;
};

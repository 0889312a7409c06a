// The goods-receipt screen: the period's purchase documents in the header grid, the current one's
// lines below and its totals in the footer, in one of three modes (documents, expenses,
// measurements) fixed when the menu creates it. Every read and save goes through
// DocumentosCompras; the form only gathers what was typed and shows what the service answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ColumnasCompras.h"
#include "ClienteServidor/Facturacion/negocio/DocumentosCompras.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class TIBMenuCombo;
class ImpresionEntradasCompras;

class THALBARANESENTRADAS : public QWidget {
    Q_OBJECT
    // The menu sets it when it creates the form; it stands for the form's ModoPantalla.
    Q_PROPERTY(int TipoDocumento READ TipoDocumento WRITE setTipoDocumento)
public:
    explicit THALBARANESENTRADAS(QWidget* parent = nullptr);
    ~THALBARANESENTRADAS() override;

    QLabel* Etiqueta;
    QHBoxLayout* BarraSuperior;  // the navigator's row: label, buttons, state combo, process menu
    TIBMenuCombo* MCAlbaranesEntradas;
    QTableWidget *BCabCompras, *BLinCompras;
    // The pages under the header grid, their tabs hidden: lines, extra data, receipts, rabbit farm.
    QStackedWidget* PLineas;
    QWidget *TLineas, *TExtra, *TRecibos, *TabCunicultor;
    QWidget* PPie;
    QLineEdit *CImportes, *CBases, *CIvas, *CRecargos, *CRetencion, *CPortes, *CACuenta, *CTotalDocumento, *CLiquido;

    ColumnasCompras::Modo ModoPantalla = ColumnasCompras::Modo::Documentos;
    int TipoDocumento() const { return int(ModoPantalla); }
    void setTipoDocumento(int Modo);

    // The grids' columns, by field name, in the order they show.
    static const QStringList& CamposCabecera();
    static const QStringList& CamposLineas();
    int ColumnaCabecera(const QString& Campo) const;
    int ColumnaLinea(const QString& Campo) const;

    // The column layout of the mode under the company's purchase options.
    Q_INVOKABLE void AjustaPantalla();
    void AplicaDiseno(const ColumnasCompras::TDisenoColumnas& d);

    // The period's documents read again; the document with that key (or the first) made current.
    void CargaDocumentos(double Documento = 0);
    // The current header's lines and totals shown.
    void CargaLineas();
    double DocumentoActual() const;

    // The row of the grid being typed saved through the service; false: refused or failed, with
    // its box shown and the typing kept.
    bool GrabaCabeceraActual();
    bool GrabaLineaActual();

    // Handlers, callable without the window on screen.
    bool FormKeyDown(int Tecla);
    // False: the form stays open. Typing not saved is saved or dropped after the question.
    bool FormClose();
    bool TrabajoPendiente() const { return cabeceraPendiente_ || lineaPendiente_; }

    // The process menu's entries, in their order; each runs the action of the same text.
    static const QStringList& EntradasMenu();

    // ---- List, navigation, search, extra data (THALBARANESENTRADASNavegacion.cpp)
    void VerLineas();
    void ExtrasCabecera();
    void ExtrasFormaPago();
    void VerPunteroLinea();
    void CreaPaginaExtra();
    // ---- end navigation

    // ---- State marks, guards, un-posting, paid marks, recalculation (THALBARANESENTRADASEstado.cpp)
    void EstadoDocumento();
    void DesContabilizaEntrada();
    void MarcarComoPagada();
    void ListaEntradasPendientesMarcaPagada();
    void ARecalculaTotales();
    void AjustarImporte();
    void AjusteIva188();
    void AjusteIva2110();
    void CreaEstadoDocumento();
    // Whether the current document may be changed (a header, or a line when Linea); false: refused
    // with its box shown.
    bool PermiteEdicion(bool Linea);
    bool PermiteBorrado();
    // The navigator's delete: the current line, or the header when the header grid has the focus.
    void BorraDocumentoActual();
    // The state combo and marks repainted for the current document.
    void PintaEstadoDocumento();
    // ---- end state

    // ---- Printing and receipts (THALBARANESENTRADASImpresion.cpp)
    // The grouped totals of an entry of several headers shown while its box is up; false when
    // there is no document to print.
    bool CompruebaEntradaAgrupada();
    // The current document printed with its design; the marks follow only a print that went out.
    void ImprimeDocumento();
    void CreaPaginaRecibos();
    // The entry's receipts on the page TRecibos (only while nothing is being typed).
    void CargaRecibosEntrada();
    QTableWidget* BRecibos = nullptr;
    // The printer of the screen's documents (made at the first print).
    ImpresionEntradasCompras* Impresion();
    // ---- end printing

    // ---- Statements, labels, promotions, warehouse exits, layouts (THALBARANESENTRADASHerramientas.cpp)
    void SalidaAlmacenFactura();
    void SalidaAlmacen();
    void ExtractoProveedor();
    void ExtractoArticulo();
    void ExtractoProveedoryArticulo();
    void ListaMarcasStock();
    void ListarEtiquetas();
    void Listar1Etiqueta();
    void AplicarPromocion();
    void RetiraPromocion();
    void RedimensionarParrilla();
    // ---- end tools

    // ---- Rabbit farm (THALBARANESENTRADASCunicultor.cpp)
    Q_INVOKABLE void ModoCunicultor();
    void CreaPaginaCunicultor();
    // ---- end rabbit farm

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void PreparaRejilla(QTableWidget* t, const QStringList& Titulos);
    void FilaVacia(QTableWidget* t);
    QString Celda(const QTableWidget* t, int Fila, int Columna) const;
    void PonCelda(QTableWidget* t, int Fila, const QStringList& Campos, const char* Campo, const QString& Valor);
    void MuestraTotales(const TTotalesCompras& t, const TCabeceraCompras& c);
    void CabeceraCambiada(int Fila);
    void LineaCambiada(int Fila);

    std::vector<TCabeceraCompras> cabeceras_;  // by row of BCabCompras
    std::vector<TLineaCompras> lineas_;        // by row of BLinCompras
    QString periodo_;
    bool cargando_ = false;
    bool cabeceraPendiente_ = false, lineaPendiente_ = false;
    int filaCabecera_ = -1;       // the header whose lines show
    double documentoLineas_ = 0;  // its key
    int filaCabeceraTecleada_ = -1, filaLineaTecleada_ = -1;

    void CreaMenuProcesos();

    // ---- navigation: private state

    // ---- end navigation: private state

    // ---- state: private state

    // ---- end state: private state

    // ---- printing: private state
    std::shared_ptr<ImpresionEntradasCompras> impresion_;  // shared: its deleter lives with the printer's code
    // ---- end printing: private state

    // ---- tools: private state

    // ---- end tools: private state

    // ---- rabbit farm: private state

    // ---- end rabbit farm: private state
};

// The line grid of the document forms: it shows the dataset of a data source, and it, not the
// view, decides when a line goes into insert or edit, keeps the cell editor's text, writes the
// field when a column is confirmed, checks each column as it is left and posts the line. Forms
// steer it through the Al/Antes/Despues events and a few public fields.
//
// The grid is also the base of its later twin: the steps that differ between the two are virtual
// (creating, editing, cancelling and posting a record, the picture of a column, the navigation
// keys, cell painting, the column formats).
#pragma once

#include <QFlags>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/ui/EventosUI.h"
#include "IBObjetos/ui/TIBGridGetColumnasTipos.h"

class TIBDataGet;
class TIBGridGet;
class ModeloGrid;
class DelegadoGrid;
class QLineEdit;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QModelIndex;
namespace fb {
class DataSet;
class Field;
}  // namespace fb

// How a new line is created, and which keys the grid itself interprets.
enum TTipoInsercion : quint8 { tiInsert = 0, tiAppend = 1, tiAppendSuave = 2, tiSoloEdicion = 3 };
enum TTipoEdicion : quint8 { tePorTabs = 0, teRapida = 1, teConsulta = 2, teMixto = 3, teNavegador = 4 };

// The grid's display options, as the forms know them.
enum TDBGridOption : quint16 {
    dgEditing = 0x0001,
    dgAlwaysShowEditor = 0x0002,
    dgTitles = 0x0004,
    dgIndicator = 0x0008,
    dgColumnResize = 0x0010,
    dgColLines = 0x0020,
    dgRowLines = 0x0040,
    dgTabs = 0x0080,
    dgRowSelect = 0x0100,
    dgAlwaysShowSelection = 0x0200,
    dgConfirmDelete = 0x0400,
    dgCancelOnExit = 0x0800,
    dgMultiSelect = 0x1000,
};
using TDBGridOptions = QFlags<TDBGridOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// A column's button: a pick list drops down, an ellipsis button is the form's to handle.
enum TColumnButtonStyle : quint8 { cbsAuto = 0, cbsEllipsis = 1, cbsNone = 2 };

// Event types of the grid. Campo is the upper-cased field name of the current column (the field
// name as the dataset spells it in AntesReturnColumna).
using TValidaCampoEvent = std::function<void(QObject* Sender, const QString& Campo, double& ValorDecimal,
                                             int ValorEntero, const QString& ValorString)>;
using TAlDejarColumna = std::function<void(QObject* Sender, const QString& Campo)>;
using TAlCogerColumna = TAlDejarColumna;
using TAlPulsarTab = TAlDejarColumna;
using TAntesReturnColumna = std::function<void(QObject* Sender, const QString& Campo, QString& ValorString)>;
using TAntesCambiarPuntero = std::function<void(QObject* Sender, QString& Origen, QString& Destino)>;

class TColumn;
// A form's own cell drawing: the painter, the cell rectangle, the data column (the column's
// position), the column and the view's drawing state. Forms call the grid's PintaCelda from it
// with these same parameters.
using TDrawColumnCellEvent = std::function<void(QObject* Sender, QPainter* Canvas, const QRect& Rect,
                                                int DataCol, TColumn* Column, const QStyleOptionViewItem& State)>;

struct TColumnTitle {
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont Font;
};

// One column of the grid. After changing FieldName, Title, Alignment, ReadOnly or the pick list,
// call the grid's RefrescaColumnas(); the width and visibility setters do it themselves.
class TColumn {
public:
    QString FieldName;
    TColumnTitle Title;
    QStringList PickList;
    TColumnButtonStyle ButtonStyle = cbsAuto;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool ReadOnly = false;

    // Hidden when set so or when its dataset field is hidden.
    bool Visible() const;
    void SetVisible(bool visible);
    int Width() const { return width_; }
    void SetWidth(int width);

    fb::Field* Field() const;  // the dataset's field of that name; null without one
    int Index() const;         // position among the grid's columns
    TIBGridGet* Grid() const { return grid_; }

private:
    friend class TDBGridColumns;
    TIBGridGet* grid_ = nullptr;
    bool visible_ = true;
    int width_ = 64;
};

// The grid's column collection.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TIBGridGet* grid) : grid_(grid) {}
    TDBGridColumns(const TDBGridColumns&) = delete;
    TDBGridColumns& operator=(const TDBGridColumns&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TColumn* operator[](int i) const { return Items(i); }
    TColumn* Items(int i) const;  // null when out of range
    TColumn* Add();               // at the end
    TColumn* Add(const QString& fieldName, const QString& caption = QString(), int width = 64);
    void Delete(int i);
    void Clear();
    int IndexOf(const TColumn* c) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    TIBGridGet* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
};

class TIBGridGet : public QTableView {
    Q_OBJECT
public:
    explicit TIBGridGet(QWidget* parent = nullptr);
    ~TIBGridGet() override;

    // ---- data source
    void SetDataSource(FuenteDatos* fuente);
    FuenteDatos* DataSource() const;
    fb::DataSet* DataSet() const;  // null without a data source or dataset
    TIBDataGet* DataGet() const;   // the dataset when it is a TIBDataGet

    // After the form has built the grid and linked its data source: browse display.
    virtual void Loaded();

    // ---- columns and options
    TDBGridColumns Columns{this};
    void RefrescaColumnas();  // the view takes the columns' fields, titles, widths and visibility
    int SelectedIndex() const;  // the current column, -1 without columns
    void SetSelectedIndex(int columna);
    TColumn* SelectedColumn() const;
    fb::Field* SelectedField() const;
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions opciones);
    // Selected rows as dataset bookmarks, in the order they were selected.
    QList<int> SelectedRows() const;
    void ClearSelectedRows();
    bool ReadOnly = false;

    // ---- published settings
    TTipoInsercion TipoInsercion = tiInsert;
    TTipoEdicion TipoEdicion = tePorTabs;
    bool InsertaAutomatic = false;
    TIBGridGet* InsertaOtroBrowse = nullptr;
    bool Valid = true;
    bool AnulaTeclaMas = false;
    bool CancelaAlDesenfocar = true;
    bool Zurdo = false;
    bool RojoNegativo = false;
    bool InsertaLineaConTraslado = false;  // kept for the forms; no behaviour
    QString UltimoControl;                 // kept for the forms; no behaviour
    int FilasPagina = 100;                 // kept for the forms; no behaviour
    bool Caja3D = false;                   // kept for the forms; no behaviour

    // ---- events
    TNotifyEvent AlInsertar, DespuesInsertar, AlEditar, DespuesEditar;
    TAlCogerColumna AlCogerColumna;
    TAlDejarColumna AlDejarColumna;
    TValidaCampoEvent AlValidarCampo;
    TAntesReturnColumna AntesReturnColumna;
    TAlPulsarTab AlPulsarTab;
    TNotifyEvent AntesValidarRegistro, AlPost, AlValidarRegistro;
    TNotifyEvent AntesInsertarAutomatic, AlInsertarAutomatic;
    TNotifyEvent AlCancelar, AlBorrarFila, AlPulsarSuprimir;
    TAntesCambiarPuntero AntesCambiarPuntero;
    TNotifyEvent AlScrollHorizontal;
    TNotifyEvent OnEnter, OnExit, OnColEnter, OnColExit, OnDblClick;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;  // keys that the grid passes on
    TDrawColumnCellEvent OnDrawColumnCell;  // when assigned it draws the cells instead of PintaCelda
    TNotifyEvent OnEditButtonClick;  // the ellipsis button of a column

    // ---- public fields and state
    bool CancelaAccion = false;
    QString MensajeValidacion;
    bool AvanzaColumna = true;
    QString CampoOrden;
    double OrdenLiberado = 0;
    QString TextoBorrar;
    quint16 LineasInsertadas = 0;
    int UltimaTecla = 0;  // a Qt key code (Qt::Key_Plus for the insertion key's "add")
    QString TextoEdicion;
    QStringList ValoresFila;
    int TeclaInsertar = Qt::Key_Insert;
    QString TextoTecleado;
    bool PuntoComoMenos = false;
    QStringList FormatosColumna;
    QStringList CamposColumna;

    // ---- operations
    void InsertaLinea();
    void InsertaLineaIntermedia(double Valor);
    void InsertaLineaAutomatica();
    void EditaLinea();
    void EditaDesdeConsulta();
    void CancelaEdicion();
    void GrabaRegistro();
    // The row being typed saved as Enter in its last column would: the open cell's text into its
    // field, the column's check, then the post. False: the row is still unsaved (refused or failed).
    bool GrabaLinea();
    void SiguienteColumna();
    void AnteriorColumna();
    void ModoConsulta();
    void ModoEdicion();
    void GuardaValoresFila();
    void BorraRegistro();
    void ActivaSeleccionFila();
    void DesactivaSeleccionFila();
    bool ValidaCampo();
    void SeleccionaTextoCelda();
    void DesplegarLista();

    // Texts between fields and the cell editor.
    QString TextoCampo(const fb::Field& campo) const;
    QString TextoParaCampo(const QString& texto) const;  // for the current column
    // The field's text as the cell editor starts with it (also kept in TextoEdicion).
    QString TextoEditorCampo(const fb::Field& campo) const;

    // Column formats of the key filter.
    virtual void MontaFormatosColumna();
    int IndiceFormato() const;
    QString FormatoColumnaActual() const;
    // The key filter: the character comes back as 0 when it is dropped.
    void FiltraTecla(QChar& tecla);

    // The cell editor while it is open, and its text.
    QWidget* EditorCelda() const;
    QString TextoEditor() const;

    bool Editando() const;    // the dataset is inserting or editing
    bool Insertando() const;
    // A new line the grid opened itself whose fields still hold what they held once it was open,
    // the defaults its handlers put in included: nothing of it was typed into a field.
    bool LineaNuevaIntacta() const;
    bool EnConsulta() const;  // browsing

    // Default drawing of one cell: background, then the field's display text in the column's
    // alignment with the option's font and text colour.
    void DibujoDefectoCelda(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const;
    // A mark cell: the cell's background without its text and a check box in its middle.
    void DibujaCasilla(QPainter* pintor, const QRect& r, const QStyleOptionViewItem& opcion, bool marcada) const;

    // Columns, painting, fitting, line buffer and freezing.
#include "IBObjetos/ui/TIBGridGetColumnas.h"  // columns, painting, fitting, line buffer, freezing

protected:
    // The start of a move to the next column, shared with the twin grid: the column's check, and
    // false when the line is not being edited or a handler stopped the move.
    bool ValidaParaAvanzar();
    // The next visible, editable column after the given one, -1 when none.
    int ColumnaEditableTras(int columna) const;

    // Steps that the twin grid does its own way.
    virtual bool PuedeCrearLinea();   // false (and the warning) when the dataset is read-only
    virtual bool PuedeEditarLinea();  // the same for taking a line into edit
    virtual void CreaRegistro();      // by TipoInsercion
    virtual void EditaRegistro();     // dataset into edit
    virtual void CancelaRegistro();   // dataset cancel
    virtual void PostRegistro();      // the post itself (errors pass to the caller)
    virtual TTipoPicture PictureCampo(const QString& campo) const;  // by the dataset's declaration
    // The navigation keys in browse state (Home, End, Up, Down, PgUp, PgDn); true when consumed.
    virtual bool TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods);
    // Paints one cell: the form's OnDrawColumnCell, or PintaCelda.
    virtual void PintaCeldaVista(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice);

    // Key handling: the key-down table (true: consumed) and the character handling.
    virtual bool TeclaAbajo(int& tecla, Qt::KeyboardModifiers mods);
    virtual void TeclaPulsada(QChar& tecla);

    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void updateGeometries() override;

private:
    friend class ModeloGrid;
    friend class DelegadoGrid;
    friend class TColumn;

    // Handles a key that reached the grid or its cell editor; true when the grid took it.
    bool ProcesaTecla(QKeyEvent* e, bool desdeEditor);
    void CogeColumna(int columna);  // makes it current and fires AlCogerColumna
    void DejaColumna(int columna);  // the column-exit handling
    void EntraColumna(int columna);  // the column-enter handling
    void GuardaValoresIniciales();
    void ActualizaEditor();  // the cell editor open on the current cell while a line is edited
    void PosicionaEditor();
    void CargaEditor();
    void Entra();  // the focus came into the grid
    void Sale();   // and left it
    bool FocoDentro(QWidget* w) const;
    void CampoCambiado(int indice);
    void EscribeCampo(const QString& texto);  // the current field takes the text
    void PonTextoCampoVacio();
    void FotoLineaNueva();   // the values of the line just opened, for LineaNuevaIntacta
    void FijaDisposicion();  // view selection behaviour from the options
    QModelIndex IndiceActual() const;
    int FilaDataSet() const;  // the dataset's current row as a view row
    void DataSetCambiado();
    void CursorMovido();
    void EstadoCambiado();
    void InsertaEnOtroBrowse();
    bool TieneLista(const TColumn* c) const;
    bool TieneBoton(const TColumn* c) const;
    // The dataset's current row drawn as selected while the grid has not the focus.
    void MarcaFilaActual(QStyleOptionViewItem& opcion, const QModelIndex& indice) const;

    ModeloGrid* modelo_;
    DelegadoGrid* delegado_;
    QPointer<FuenteDatos> fuente_;
    QLineEdit* editor_ = nullptr;
    int editorFila_ = -1;
    int editorColumna_ = -1;
    bool cerrandoEditor_ = false;
    bool dentro_ = false;  // the focus is in the grid or its editor
    int enterPendiente_ = 0;
    TDBGridOptions options_ = TDBGridOptions(dgEditing) | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                              dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    int columnaActual_ = 0;
    bool moviendo_ = false;  // the grid itself moves the current cell
    QString tituloGuardado_;
    std::vector<fb::Value> lineaNueva_;  // empty unless the grid opened the line being inserted
};

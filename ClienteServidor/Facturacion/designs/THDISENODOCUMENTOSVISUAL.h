// The visual document designer ("Diseno Documentos Visual"): one design laid out on a picture of
// its page, with fields of the document's print queries, fixed texts, pictures, boxes and lines
// in the header, body lines and footer; "Grabar Diseño" rewrites the stored design.
//
// The caller (the design list) sets Genero, Documento, Formato and Papel, runs CargaPagina and
// ReajustaFilas, sets the grid's paper and the page caption, and shows it modally; the design is
// read when the form first becomes active (or by CargaDiseno). The caller owns the form: closing
// only ends its modal run.
//
// Canvas coordinates are those of the scroll box's content widget (Lienzo): the page grid sits at
// (20, 20), the vertical ruler at x 1 and the horizontal ruler at y 1.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"
#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"
#include "IBObjetos/print/IBCuadricula.h"
#include "IBObjetos/print/IBDibujoDisenos.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;
class THFrRUL;
class TVFrRUL;

class THDISENODOCUMENTOSVISUAL : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxSlots = 200;
    enum TAccion : quint8 { acArrastrando = 0, acNada = 1, acColocando = 2, acDibujando = 3 };
    enum TModoDibujo : quint8 { mdNinguno = 0, mdCuadro = 1, mdHorizontal = 2, mdVertical = 3 };

    explicit THDISENODOCUMENTOSVISUAL(QWidget* parent = nullptr);
    ~THDISENODOCUMENTOSVISUAL() override;

    // The design key and the paper text chosen in the design list (e.g. "A4", "11 Pulgadas").
    QString Genero;
    QString Documento;
    QString Formato;
    QString Papel;

    // Page values of the design.
    int AlturaPaginaPixels = 1169;
    int AlturaPaginaFilas = 50;
    int PrimeraLineas = 25;
    int UltimaLineas = 40;
    int AnchuraColumnas = 0;
    ValoresEtiqueta Etiqueta;
    OpcionesDiseno Opciones;
    bool Modificado = false;

    TIBCuadricula* Cuadricula() const { return cuadricula_; }
    // Slots 1 to 200; null when empty.
    TIBObjetoDisenos* Objeto(int slot) const;
    TIBDibujoDisenos* Dibujo(int slot) const;
    int ObjetoActual = 0;
    int DibujoActual = 0;
    TAccion Accion = acNada;
    TModoDibujo ModoDibujo = mdNinguno;
    QStringList Seleccion;  // slots of the group selection
    // The pointer inside the object or box when a button went down on it.
    int OrigenX = 0;
    int OrigenY = 0;
    // The caption of the page tab (document, format and paper separated by blanks).
    void PonTituloPagina(const QString& titulo);
    QString TituloPagina() const;

    // Reading and saving. GrabaDiseno returns false when the server refused the save (the stored
    // design is then as it was, and the error has been shown).
    void CargaPagina();
    void CargaDiseno();
    bool GrabaDiseno();
    void ReajustaFilas();
    void ColocaMarcadores();
    void LeeMarcadores();

    // What reading and saving do with the rows, without the database. AplicaItemsPagina takes the
    // page items read (steps of CargaPagina after the read); CargaFilas puts a design's boxes,
    // objects, options and label values on the canvas; FilasDiseno is the full list a save writes.
    void AplicaItemsPagina(const std::vector<FilaDiseno>& items);
    void CargaFilas(const std::vector<FilaDiseno>& filas);
    std::vector<FilaDiseno> FilasDiseno();
    ClaveDiseno Clave() const;

    // The commands of the tool bar and menus, callable without clicking.
    void BCampoClick();
    void BTextoClick();
    void BGraficoClick();
    void BCuadroClick();
    void BHorizontalClick();
    void BVerticalClick();
    void BModificarClick();
    void BGrabarClick();
    void BCancelarClick();
    void BConfiguracionClick();
    void BCuadriculaClick();
    void BAjustaToCuadroClick();
    void SBCambioBotonClick();
    void BVerClick();
    void IDefaultClick();
    void MueveParte(TTipoParte parte, int lineas);  // the "Mover Cabecera/Lineas/Pie" menu items
    void MMoverCabeceraClick();
    void MMoverLineasClick();
    void MMoverPieClick();
    void BorraSeleccionado();  // the Delete key
    // Delete and Escape; true when the key was the form's.
    bool FormKeyDown(int tecla);
    // The close question: true when the form may close.
    bool FormClose();

    // The mouse on the page grid (grid pixels), on an object or on a box (its own pixels).
    void CuadriculaMouseDown(Qt::MouseButton boton, int x, int y);
    void CuadriculaMouseMove(int x, int y);
    void CuadriculaMouseUp(Qt::MouseButton boton, int x, int y);
    void ObjetoMouseDown(int slot, Qt::MouseButton boton, int x, int y);
    void ObjetoMouseMove(int slot, int x, int y);
    void ObjetoMouseUp(int slot, Qt::MouseButton boton, Qt::KeyboardModifiers teclas);
    void CuadroMouseDown(int slot, Qt::MouseButton boton, int x, int y);
    void CuadroMouseMove(int slot, int x, int y);
    void CuadroMouseUp(int slot, Qt::MouseButton boton);

    // Snaps one object (or, with a group selection, every selected one) to the character grid.
    void AjustaObjeto(int slot);
    void DesmarcaTodo();
    void AnadeSeleccion(int slot);
    void BorraInvisibles();
    // The part a click at canvas height y falls in, by the two body-line markers.
    TTipoParte ParteEn(int y) const;
    // Canvas heights of the dotted lines of the first and last body line.
    int LineaPrimeraY() const;
    int LineaUltimaY() const;

    // The dialogs, replaceable by tests; they default to DialogosDiseno's.
    std::function<bool(TIBObjetoDisenos&)> AbrePropiedadesObjeto;
    std::function<bool(TIBDibujoDisenos&)> AbrePropiedadesCuadro;
    std::function<bool(ValoresPagina&, OpcionesDiseno&)> AbreConfiguracionPagina;
    std::function<bool(ValoresEtiqueta&)> AbreConfiguracionEtiqueta;
    // Answers the "Subir Bajar Lineas ..." input box (caption); default an input box.
    std::function<QString(const QString&)> PideLineas;
    // Chooses the whole design's font; false when cancelled.
    std::function<bool(QFont&)> EligeFuente;
    // The screen preview is shown modally unless replaced (tests get the page it drew).
    std::function<void(class TREPORTPANTALLA&)> MuestraVista;

    // Components.
    QWidget* Acciones = nullptr;
    QFrame* PDefault = nullptr;
    QToolButton* IDefault = nullptr;
    QToolButton* BCampo = nullptr;
    QToolButton* BTexto = nullptr;
    QToolButton* BCuadro = nullptr;
    QToolButton* BHorizontal = nullptr;
    QToolButton* BVertical = nullptr;
    QToolButton* BGrafico = nullptr;
    QToolButton* BVer = nullptr;
    QToolButton* BModificar = nullptr;
    QToolButton* BGrabar = nullptr;
    QToolButton* BCancelar = nullptr;
    QToolButton* BConfiguracion = nullptr;
    QToolButton* BCuadricula = nullptr;
    QToolButton* BAjustaToCuadro = nullptr;
    QToolButton* SBCambioBoton = nullptr;
    QTabWidget* Pagina = nullptr;
    QWidget* TabPagina = nullptr;
    QScrollArea* Caja = nullptr;
    QWidget* Lienzo = nullptr;  // the scroll box's content: the canvas
    TVFrRUL* VerticalRuler = nullptr;
    THFrRUL* HorizontalRuler = nullptr;
    QWidget* PInformacion = nullptr;
    QLineEdit* ELineasPagina = nullptr;  // "Lineas Pag."
    QLineEdit* EPuntos = nullptr;        // "Punt. X,Y"
    QLineEdit* ECaracteres = nullptr;    // "Char. X,Y"
    QMenu* MMover = nullptr;
    QAction* MMoverCabecera = nullptr;
    QAction* MMoverLineas = nullptr;
    QAction* MMoverPie = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void CreaControles();
    void FormCreate();
    void FormActivate();
    void InsertaObjeto(TTipoObjeto tipo);
    void ArmaDibujo(TModoDibujo modo);
    TIBObjetoDisenos* CreaObjeto(int slot);
    TIBDibujoDisenos* CreaCuadro(int slot);
    int NuevoCuadro(int x, int y);
    int PrimerObjetoLibre() const;
    int PrimerDibujoLibre() const;
    int SlotDe(const TIBObjetoDisenos* objeto) const;
    int SlotDe(const TIBDibujoDisenos* cuadro) const;
    bool RatonObjeto(int slot, QEvent* event);
    bool RatonCuadro(int slot, QEvent* event);
    bool RatonCuadricula(QEvent* event);
    void AjustaUno(TIBObjetoDisenos& objeto);
    void ColocaEnRejilla(TIBObjetoDisenos& objeto);
    void AbrePropiedades(int slot);
    void AbrePropiedadesDeCuadro(int slot);
    QPoint SitioDialogo(const QWidget& item) const;
    void VaAlOrigen();
    void DimensionaLienzo();
    void MuestraLineasPagina(int lineas);
    void MuevePorGrupo(int dx, int dy);
    void ConfiguraPagina();
    void ConfiguraEtiqueta();
    void PideYMueve(TTipoParte parte, const QString& titulo);
    bool DibujaVista(class TREPORTPANTALLA& pantalla);

    TIBCuadricula* cuadricula_ = nullptr;
    std::array<QPointer<TIBObjetoDisenos>, MaxSlots + 1> objetos_{};
    std::array<QPointer<TIBDibujoDisenos>, MaxSlots + 1> dibujos_{};
    bool activado_ = false;  // the design is read at the first activation only
};

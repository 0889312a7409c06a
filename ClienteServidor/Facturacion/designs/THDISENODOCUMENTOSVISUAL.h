// The visual document designer ("Diseno Documentos Visual"): one design laid out on a picture of
// its page, with fields of the document's print queries, fixed texts, pictures, boxes and lines
// in the header, body lines and footer; "Grabar Diseño" rewrites the stored design.
//
// The caller (the design list) sets Genero, Documento, Formato and Papel, runs CargaPagina and
// ReajustaFilas, sets the grid's paper and the page caption, and shows it modally; the design is
// read when the form first becomes active (or by CargaDiseno).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"
#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"
#include "IBObjetos/print/IBCuadricula.h"
#include "IBObjetos/print/IBDibujoDisenos.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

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

    // The commands of the tool bar and menus, callable without clicking.
    void BCampoClick();
    void BTextoClick();
    void BGraficoClick();
    void BCuadroClick();
    void BHorizontalClick();
    void BVerticalClick();
    void BModificarClick();
    void BGrabarClick();
    void BConfiguracionClick();
    void BCuadriculaClick();
    void BAjustaToCuadroClick();
    void SBCambioBotonClick();
    void BVerClick();
    void IDefaultClick();
    void MueveParte(TTipoParte parte, int lineas);  // the "Mover Cabecera/Lineas/Pie" menu items
    void BorraSeleccionado();                      // the Delete key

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

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    TIBCuadricula* cuadricula_ = nullptr;
    std::array<QPointer<TIBObjetoDisenos>, MaxSlots + 1> objetos_{};
    std::array<QPointer<TIBDibujoDisenos>, MaxSlots + 1> dibujos_{};
};

// The frame that the invoicing forms of sales and of purchases share: the bold title beside the
// process menu over a page control whose tabs the user never sees, the general page's ranges with
// its three buttons, the keys that leave the menu and close the form, the remembered filters and
// the confirmation dialog opened for each batch of a run's documents.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/ui/CampoTecleadoTipos.h"

class QAction;
class QLabel;
class QLoggingCategory;
class QPushButton;
class QTabWidget;
class TIBAplicacion;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TFormularioFacturacion : public QDialog {
    Q_OBJECT
public:
    // The library's own logging category, where a failure not shown is written.
    using Categoria = const QLoggingCategory& (*)();
    // A caption of the general page's grid and its "Desde" and "Hasta" controls (one alone spans
    // both columns when it is a list).
    struct FilaRango {
        QString Titulo;
        QWidget* Desde;
        QWidget* Hasta = nullptr;
    };
    // First and last document of each dialog the confirmation opens.
    using Tandas = QList<QPair<QString, QString>>;

    TFormularioFacturacion(Categoria Registro, QWidget* parent);

    QLabel* Etiqueta = nullptr;
    TIBPaginaControlGet* PFacturarAlbaranes = nullptr;
    QWidget *TGeneral = nullptr, *TParticular = nullptr, *TabCambioPeriodo = nullptr;
    QTabWidget* PParticular = nullptr;

    // The general page.
    TIBEditGet *EAlbaranD = nullptr, *EAlbaranH = nullptr, *ECodigoD = nullptr, *ECodigoH = nullptr,
               *EFechaD = nullptr, *EFechaH = nullptr, *Serie = nullptr, *Serie2 = nullptr;
    TIBXComboGet* CAlmacenes = nullptr;
    QPushButton *FBProcesar = nullptr, *FBVolver = nullptr, *BParticulares = nullptr;
    QAction *FacturarGeneral = nullptr, *FacturarParticular = nullptr;

    // The date picker; it leaves the day and month in the shared FechaBusqueda, true when one was
    // chosen. Tests put their own.
    std::function<bool()> AbreFecha;

    void FacturarGeneralExecute();
    void FBVolverClick();
    // Enter or the keypad's "+" on the menu go past it; Escape goes back from the page of one
    // customer or supplier to the general page, or closes the form.
    void FormKeyDown(int Tecla);

    // One dialog a document (UnoAUno) or one for the whole run (AlFinal); none for no documents.
    static Tandas TandasConfirmacion(const QStringList& Numeros, bool UnoAUno, bool AlFinal);

protected:
    // The company's parameter store; without a connection there is none.
    static TIBAplicacion& Parametros();
    static QWidget* Pagina(QTabWidget* Control, const char* Nombre, const QString& Titulo);
    static TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, TTipoPeticion Peticion,
                             const QString& Mascara = QString());
    static TIBXComboGet* Combo(QWidget* Padre, const char* Nombre);

    QAction* Accion(const char* Nombre, const QString& Texto, const QKeySequence& Tecla,
                    const std::function<void()>& Ejecuta);
    // The title, the menu with its entries and the page control, laid out; the pages come after.
    TIBMenuCombo* CreaMarco(const QString& Titulo, const char* NombreMenu, const QString& EtiquetaMenu,
                            const QStringList& Entradas);
    // The general page (General) first, then the pages of one customer or supplier and of the period.
    void CreaPaginas(QWidget* General);
    // The three buttons of the general page, made after its fields, and the grid of its rows.
    void ColocaPaginaGeneral(QWidget* General, std::initializer_list<FilaRango> Filas);
    // The menu's keys, for the form's event filter: true when taken.
    bool TeclaMenu(QObject* Objeto, QKeyEvent* e);
    // Back on the general page after Escape on the page of one customer or supplier.
    virtual void VueltaGeneral() {}

    virtual core::ComponentesFormulario Componentes() const = 0;
    void RecuperaFiltros();
    void GuardaFiltros();
    // Each batch in the dialog registered as Dialogo, loaded through its invokable Carga(Desde, Hasta).
    void Confirma(const QString& Dialogo, const char* Carga, const Tandas& Lista);

    void keyPressEvent(QKeyEvent* e) override;

private:
    Categoria registro_;
    TIBMenuCombo* menu_ = nullptr;
};

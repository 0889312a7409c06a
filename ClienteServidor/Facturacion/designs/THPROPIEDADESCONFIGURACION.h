// The page dialog of the designer ("Propiedades Configuración Impresora"): paper, page measure,
// lines, columns, first and last body line, format number and the five print options of a page
// design. It edits copies; the caller takes them only after "Grabar".
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"

class QComboBox;
class QPushButton;
class QSpinBox;

class THPROPIEDADESCONFIGURACION : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADESCONFIGURACION(QWidget* parent = nullptr);
    ~THPROPIEDADESCONFIGURACION() override;

    // The item lists of the five option boxes, in their order.
    static QStringList ListaIncluirAlbaranes();
    static QStringList ListaAcumular();
    static QStringList ListaOrdenarLineas();
    static QStringList ListaIncluirContenedores();
    static QStringList ListaProteccionDatos();

    QComboBox* CPapelImpresora = nullptr;
    QSpinBox* UFormato = nullptr;
    QSpinBox* UMedidaPagina = nullptr;
    QSpinBox* UFilas = nullptr;
    QSpinBox* UColumnas = nullptr;
    QSpinBox* UPrimeraLineas = nullptr;
    QSpinBox* UUltimaLineas = nullptr;
    QComboBox* CIncluirAlbaranes = nullptr;
    QComboBox* CAcumular = nullptr;
    QComboBox* COrdenarLineas = nullptr;
    QComboBox* CIncluirContenedores = nullptr;
    QComboBox* CProteccionDatos = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    // The designer's page and options into the boxes (numbers above a box's maximum show as it).
    void Presenta(const ValoresPagina& pagina, const OpcionesDiseno& opciones);
    // The chosen paper's row of the page table: the measure, the zero numbers, the locks.
    void AplicaPapel(TPapelImpresora papel);
    void CPapelImpresoraChange();
    // What the boxes hold; a box left without a choice hands back what it was given.
    ValoresPagina Valores() const;
    OpcionesDiseno Opciones() const;

    void BOkClick();
    void BCancelarClick();

    // Presents the values, shows the dialog through `muestra` (true after "Grabar") and only then
    // writes both back. Tests pass a `muestra` that works the controls instead of waiting.
    static bool Edita(QWidget* padre, ValoresPagina& pagina, OpcionesDiseno& opciones,
                      const std::function<bool(THPROPIEDADESCONFIGURACION&)>& muestra);

private:
    ValoresPagina pagina_;
    OpcionesDiseno opciones_;
};

// "Mantenimiento Referencias de Clientes": one customer's references (jobs, sites, projects),
// edited through the reference editor, copied to and pasted from the copied lines, listed, and
// the door to a reference's special prices. Modal. The customer is the window's own (property
// Cliente, taken at creation from the data module's ClienteReferencias): pastes and reloads use
// it whatever a search leaves in the data module.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class FuenteDatos;
class IBQReportGet;
class QAction;
class QLineEdit;
class QToolButton;
class ReglasReferencias;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;

class THREFERENCIASCLIENTES : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Cliente READ Cliente WRITE PonCliente)
    Q_PROPERTY(int Referencia MEMBER Referencia)
    Q_PROPERTY(QString Articulo MEMBER Articulo)
    Q_PROPERTY(int SoloGrafico MEMBER SoloGrafico)
public:
    explicit THREFERENCIASCLIENTES(QWidget* parent = nullptr);
    ~THREFERENCIASCLIENTES() override;

    // The customer of the window; setting another reloads the list.
    qint32 Cliente() const { return cliente_; }
    void PonCliente(qint32 cliente);
    int Referencia = 0;
    QString Articulo;
    int SoloGrafico = 0;

    // The generic search of that kind, modal; true when something was chosen. Tests put their own.
    std::function<bool(int tipo)> BuscaGeneral;
    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;

    ReglasReferencias& Reglas() const { return *reglas_; }
    TIBDataGet& Referencias() const;

    // Components.
    QLineEdit* ECliente = nullptr;
    TIBNavegador* NReferenciasClientes = nullptr;
    QToolButton* SPCopiar = nullptr;
    QToolButton* SPPegar = nullptr;
    TIBMenuCombo* MCReferenciasClientes = nullptr;
    QAction* AReferencias = nullptr;
    QAction* APreciosEspeciales = nullptr;
    QAction* AListaFacturas = nullptr;
    QAction* AListaAlbaranes = nullptr;
    TIBGridGet* BReferenciasClientes = nullptr;

    // Handlers, callable without the window on screen.
    void CargaReferencias();
    void NReferenciasClientesAlInsertar();
    void NReferenciasClientesAlEditar();
    void NReferenciasClientesAlBuscar();
    void NReferenciasClientesAlImprimir();
    void SPCopiarClick();
    void SPPegarClick();
    void PreciosEspecialesExecute();
    // "Lista Facturas" (true) and "Lista Albaranes" of the current reference.
    void ListaDocumentos(bool facturas);
    bool FormKeyDown(int tecla);  // Escape while browsing closes; Enter edits; true when taken
    void FormClose();

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    void AbreEditor(bool alta);
    void Movido();

    FuenteDatos* SReferenciasClientes = nullptr;
    std::unique_ptr<ReglasReferencias> reglas_;
    qint32 cliente_ = 0;
    bool cerrada_ = false;
};

void RegistraTHREFERENCIASCLIENTES();

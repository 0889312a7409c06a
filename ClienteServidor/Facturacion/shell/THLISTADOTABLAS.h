// The table listing form: one table lister and its listing component, opened by the master and
// code-table forms to list any of their tables. Each table keeps 36 listing definitions and
// titles as company-wide items of the parameter table, under the name of the listed data set.
//
// Calling protocol: set the caption and Etiqueta, point Listador->DataSource and
// Impresor->DataSource at the same source, Listador->QReport at Impresor, give Impresor the
// company and period, call Listador->Loaded() and show the form modally.
#pragma once

#include <QDialog>

class IBQReportGet;
class QLabel;
class TIBAplicacion;
class TIBDataGet;
class TIBListador;

class THLISTADOTABLAS : public QDialog {
    Q_OBJECT
public:
    explicit THLISTADOTABLAS(QWidget* parent = nullptr);
    ~THLISTADOTABLAS() override;

    QLabel* Etiqueta = nullptr;  // the listing's name, above the panel
    TIBListador* Listador = nullptr;
    IBQReportGet* Impresor = nullptr;

    // The items of slot n for the listed data set.
    QString ItemDefinicion(int n) const;
    QString ItemTitulo(int n) const;

    // Handlers, callable without the window on screen.
    void FormActivate();  // opens the parameter table and loads slot 0
    void CargaSlot(int n);
    void GrabaSlot(int n);
    void ListadorCambiarTitulo(QObject* Sender);
    void ListadorProcesar(QObject* Sender);
    void ListadorSalir(QObject* Sender);
    void FormClose();
    void ImpresorPintarCadaCampo(QObject* Sender, const QString& Titulo, QString& Valor);

    // Closing, however it closes, runs FormClose.
    void done(int resultado) override;

protected:
    bool event(QEvent* e) override;

private:
    TIBAplicacion& Aplicacion() const;
    TIBDataGet* Listado() const;
    QString NombreConjunto() const;
    void ErrorConfiguracion(const std::exception& e);

    bool activada_ = false;
    bool cerrada_ = false;
};

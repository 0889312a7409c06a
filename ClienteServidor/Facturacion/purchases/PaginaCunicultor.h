// The rabbit-farm page of the goods-receipt screen: the weighing record of the current purchase
// document, its derived weights worked out as each field is left, "Grabar" turning it into the
// document's lines through ConejosCompras, and those lines with the document's totals below. The
// page only gathers what was typed; the rules and the save are the service's.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/ConejosCompras.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TIBEditGet;

class PaginaCunicultor : public QWidget {
    Q_OBJECT
public:
    explicit PaginaCunicultor(QWidget* parent = nullptr);

    // The record's fields by their names (EJaulas, ERendimiento, ...).
    TIBEditGet* Campo(const QString& Nombre) const { return campos_.value(Nombre); }
    TIBEditGet* PrimerCampo() const;
    QPushButton *BGrabarConejo, *BCancelarConejo;
    QTableWidget* BLinConejos;  // the document's lines, as "Grabar" left them or typed on it
    QLineEdit *CImportes, *CDtoGeneral, *CBase, *CIva, *CRetencion, *CLiquido, *CRetencionCunicultor;

    // The record of the document (0: none) read and shown, with its lines and totals; typing not
    // saved is dropped. False: the read failed, with its box shown.
    bool Carga(double Documento);
    double Documento() const { return documento_; }
    // Something was typed since the record was read or saved.
    bool Pendiente() const { return pendiente_; }
    // The record as the page holds it, with the typed fields read.
    TConejoCompras Registro();

    // The derived weights worked out again and shown, as when a field is left.
    void SaleCampo();
    // "Grabar": true when the record and the lines were saved; a refusal shows its box and keeps
    // the typing.
    bool BGrabarConejoClick();
    // The line typed on the grid and the record saved when something was typed (the screen
    // leaving the document); false: refused, with its box shown and the typing kept.
    bool GrabaPendiente();
    void BCancelarConejoClick();
    // Delete on the rabbit grid: the current line, once the user confirms.
    bool BorraLineaConejo();

    // Insert on the rabbit grid: a new line to type at its end (its article, units, price,
    // carcasses and, for a "$" article, its text). A saved line is typed over in place. Escape
    // drops what was typed; Enter, or leaving the row, saves it.
    bool InsertaLineaConejo();
    void CancelaLineaConejo();
    // The line typed saved through the service; a refusal shows its box and keeps the typing.
    bool GrabaLineaConejo();
    bool LineaTecleada() const { return fila_ >= 0; }

    // Set by the screen: its edit guard, what it does once the lines are saved, and where the
    // focus goes on cancel.
    std::function<bool()> PermiteEdicion;
    std::function<void(double Documento)> Grabado;
    std::function<void()> Cancelado;
    // The screen's offer to create an unknown article; true with the code of the one saved.
    std::function<bool(QString& Codigo)> AltaArticulo;

private:
    TIBEditGet* Pon(const char* Nombre, const char* Etiqueta, int Picture, bool Tecleado);
    void Muestra();
    void MuestraLineas();
    void ValidaArticuloTecleado();
    void CeldaCambiada(QTableWidgetItem* i);
    void FilaCambiada(int Fila);
    void PonFila(int Fila, const QStringList& Celdas);

    bool eventFilter(QObject* Objeto, QEvent* e) override;

    QMap<QString, TIBEditGet*> campos_;
    std::vector<double> primarios_;  // the lines' keys, by row of BLinConejos
    TConejoCompras c_;
    double documento_ = 0;
    bool pendiente_ = false;
    bool mostrando_ = false;
    int fila_ = -1;       // the row of the line being typed
    bool nueva_ = false;  // it is not saved yet
};

// The table lister: a panel that turns any declared table into a printed listing without a
// listing written for it. The user picks the fields listed, their order and width, up to five
// from/to conditions on listed fields, an order field and one of 36 titles; Procesar writes the
// query (internal mode), fills the columns of the listing component and prints.
//
// The choices travel as a definition line: "entries|conditions|title", the entries
// ("label,width") joined by ":", the conditions as 15 values (per row: field index, from, to)
// joined by ":".
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/ui/EventosUI.h"

class FuenteDatos;
class IBQReportGet;
class QToolButton;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBListBoxGet;
class TIBXComboGet;

enum TTipoSQL : quint8 { tsInterno = 0, tsExterno = 1 };

class TIBListador : public QFrame {
    Q_OBJECT
public:
    static constexpr int NumeroTitulos = 36;
    static constexpr int NumeroCondiciones = 5;

    // The owner is the form; the panel lies on it.
    explicit TIBListador(QWidget* owner);
    ~TIBListador() override;

    // ---- published
    FuenteDatos* DataSource = nullptr;  // its data set is a TIBDataGet
    QString FicheroIni;                 // empty: DefaultGet.Ini of the shared folder
    TNotifyEvent AlSalir;
    TNotifyEvent AlProcesar;
    TNotifyEvent AlCambiarTitulo;
    IBQReportGet* QReport = nullptr;  // without it Procesar only fires AlProcesar
    TTipoSQL TipoSQL = tsInterno;

    // ---- controls
    TIBListBoxGet* ListaCampos = nullptr;      // fields of the table, by label
    TIBListBoxGet* CamposDeListado = nullptr;  // entries "label,width" of the listing
    TIBListBoxGet* ListaTitulos = nullptr;     // the 36 titles
    QToolButton* BAnade = nullptr;
    QToolButton* BAnadeTodos = nullptr;
    QToolButton* BLimpia = nullptr;
    QToolButton* BQuita = nullptr;
    QToolButton* BSube = nullptr;
    QToolButton* BBaja = nullptr;
    struct FilaCondicion {
        TIBXComboGet* Campo = nullptr;
        TIBEditGet* Desde = nullptr;
        TIBEditGet* Hasta = nullptr;
    };
    std::array<FilaCondicion, NumeroCondiciones> Condiciones{};  // rows A to E
    TIBXComboGet* COpcion = nullptr;
    TIBXComboGet* COrden = nullptr;
    TIBBoton* BProcesar = nullptr;
    TIBBoton* BSalir = nullptr;

    // Fills the lists for the table of DataSource (callers run it again after changing it).
    void Loaded();
    // The definition line of the current choices, with the title at that index.
    QString DefinicionListado(int titulo) const;
    void AplicaDefinicion(const QString& definicion);
    // Order and condition combos from the listing entries; the from/to fields emptied.
    void Refresh();

    // ---- list operations (each ends with Refresh)
    void Anade();
    void AnadeTodos();
    void Quita();
    void Limpia();
    void Sube();
    void Baja();
    void CambiaAncho();   // double-click on a listing entry
    void CambiaTitulo();  // double-click on a title
    void PulsaTitulo();   // click on a title

    void Procesar();
    void Salir();

    // The entry of a field: its label, "," and its default width.
    static QString EntradaCampo(const QString& etiqueta, TTipoPicture picture, int longitud);
    static int AnchoDefecto(TTipoPicture picture, int longitud);
    // The parts of an entry.
    static QString EtiquetaEntrada(const QString& entrada);
    static QString AnchoEntrada(const QString& entrada);

    // Sets a row's from and to fields for the picture of the field chosen in its combo.
    void AjustaFila(int fila);

    // The query of the current choices and its parameters, as Procesar sets them.
    struct Consulta {
        QStringList lineas;
        std::vector<std::pair<QString, fb::Value>> parametros;
    };
    Consulta MontaConsulta() const;
    // Runs the query on the data set: false (after telling the user) when it failed.
    bool EjecutaConsulta();
    // The columns of QReport from the listing entries.
    void MontaColumnas();

    TIBDataGet* DataGet() const;
    QString TituloSeleccionado() const;

private:
    void CreaControles();
    void LeeTitulos();
    void CambiaCondicion(int fila);
    QStringList Etiquetas() const;
    int Fila(QObject* combo) const;
    bool eventFilter(QObject* objeto, QEvent* e) override;
};

// The rules of the studies dialog without its window: one sales line of a haulage job (a truck
// trip) loaded from the current line, its reference and truck looked up, the plate completed as
// it is typed, the VAT class chosen, and the line written into the document's lines in one
// transaction. Each refusal has told the user already.
#pragma once

#include <QString>
#include <QStringList>

class TDMFactu;
class TDMProcesos;
class TIBDataGet;

// What the dialog shows of a line.
struct DatosEstudio {
    QString Fecha;  // day and month, four digits ("3101")
    QString Albaran;
    QString Referencia;
    QString NombreReferencia;
    QString Vehiculo;
    QString Transportista;
    double Toneladas = 0;
    double Coste = 0;
    double Venta = 0;
    QString TipoMaterial;
    QString Buque;
    QString ArticuloMostrado;
    QString Cobrado = QStringLiteral("No");
    QString Pagado = QStringLiteral("No");
};

class ReglasEstudios {
public:
    ReglasEstudios(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& lineas, TIBDataGet& cabecera);

    // 3 new line, 2 change of the current line.
    quint8 Modo = 3;
    // The truck's article, its sales account ("700000001" when it has none) and name.
    QString Articulo, CuentaVentas, NombreArticulo;
    double Iva = 0;
    QString IvaReducido;  // of the reference
    DatosEstudio Datos;
    // The new line follows a line of the same job: the job's fields are left out of Tab.
    bool Patron = false;

    // The VAT list: an empty item, then the company rates 1 to 5 (8 and 18 for the first two on a
    // document of 2012 before September in the period's second stretch).
    QStringList TiposIva() const;
    // The item of the list whose number equals the rate; the empty one for 0; -1 when none.
    int ItemIva(double iva) const;

    // The current line into Datos, its truck looked up and its rate taken.
    void CargaLinea();
    // Modo 3 and the current line as a pattern: with an article, the trip's own fields blank.
    void NuevaLinea();
    // Modo 2 and the current line.
    void ModificaLinea();

    // The reference's name, and its prices and reduced-VAT flag when it has a price; an unknown
    // reference is refused ("Referencia NO Valida ...", false).
    bool BuscaReferencia(const QString& referencia);
    // The truck of the plate: its article, account, name and rate; the carrier's name when the
    // plate is the truck's. False when no truck with an article has that plate.
    bool BuscaVehiculo(const QString& matricula);
    // The lowest plate at or after the text; empty when none.
    QString CompletaMatricula(const QString& inicio);
    // "Vacia Datos": the trip and the job blank.
    void VaciaDatos();

    // The VAT class of a rate: compared with the rates 1 to 5, 0, 8 and 18 in this order, each
    // match overwriting the previous; no match keeps the class given.
    static QString ClaseIva(double iva, const double (&tasas)[5], const QString& anterior);

    // "Ok": the line written (a new one under a new key) with the columns of the dialog, computed
    // and posted in one transaction; the lines reopened standing on it. False (told, nothing
    // written) on a bad date or a database error.
    bool Graba();
    double Guardada() const { return guardada_; }

private:
    void ReabreLineas();
    bool Viejo2012() const;

    TDMFactu& dm_;
    TDMProcesos& procesos_;
    TIBDataGet& lineas_;
    TIBDataGet& cabecera_;
    double guardada_ = 0;
};

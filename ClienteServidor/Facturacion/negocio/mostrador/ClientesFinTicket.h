// What the end-of-ticket window's customer pages read and write: the customer list, the marks of
// the open ticket's work lines (customer, invoice, delivery note, cash customer), the customer of
// an existing invoice, a cash customer by tax number, a cash customer made a customer, and the
// member cards kept in Cuentas. Every typed value goes in as a parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
class Statement;
}

namespace ClientesFinTicket {

// The open ticket's work lines: its document, its table and, at the bar, the till.
struct TFilasTicket {
    double Documento = 0;
    qint32 Mesa = 0;
    qint32 Caja = 0;
};
// The where lines that pick those work lines, and their values; also the kitchen's.
void FiltraFilas(QStringList& Sql, const TFilasTicket& Filas);
void ParametrosFilas(fb::Statement& Sentencia, const TFilasTicket& Filas);

struct TClienteLista {
    qint32 Codigo = 0;
    QString Denominacion, CodigoCuentas, RecEquivalencia;
};

// Customers with a code, by name; only those whose name contains Filtro when it is not empty.
std::vector<TClienteLista> Clientes(fb::Attachment& db, const QString& Filtro);

// The marks of a document kind (0 ticket, 1 invoice, 2 delivery note, 3 ticket to a customer).
struct TMarcas {
    QString Factura, Albaran;
};
TMarcas MarcasDocumento(int TipoDocumento);

// Every work line of the ticket gets the customer and the kind's marks; with Contado also
// Datos "Si" (a cash customer waits in the file). Committed.
void MarcaCliente(fb::Attachment& db, const TFilasTicket& Filas, qint32 Cliente, int TipoDocumento,
                  bool Contado = false);
// The customer of invoice Factura of the period rewritten (number, name and account). Committed;
// throws when no invoice has that number.
void CambiaClienteFactura(fb::Attachment& db, const QString& Factura, const QString& Periodo,
                          const TClienteLista& Cliente);
// The till customer's number: characters 6 to 15 of its account ("430000001" gives 1).
qint32 ClienteMostrador(const QString& CtaTpv);

// The first stored cash customer of a tax number with a name; nothing when there is none.
struct TContadoNif {
    QString Denominacion, Direccion, Postal, Poblacion, Provincia;
};
std::optional<TContadoNif> ContadoPorNif(fb::Attachment& db, const QString& Nif);

// A cash customer made a customer: the next code and the next account of "4300", payment
// method 1. Both are taken in the writing's transaction; when another workstation took them in
// the meantime the writing is done again with the next ones.
struct TClienteNuevo {
    QString Nif, Denominacion, Direccion, Postal, Poblacion, Provincia, Pais;
};
struct TClienteGuardado {
    qint32 Codigo = 0;
    QString Cuenta;
};
TClienteGuardado GuardaCliente(fb::Attachment& db, const TClienteNuevo& Cliente);

// A member card: a row of Cuentas, its columns lent as the card's fields.
struct TTarjetaSocio {
    QString CodigoCuentas;
    qint32 Codigo = 0;
    QString Denominacion, Direccion, Poblacion, Postal, Telefono, MadrePadre, Colegio, FechaNacimiento;
};
// The code as typed, normalised: a 4-character series and a number padded to 5 digits.
QString CodigoTarjeta(const QString& Tecleado);
std::optional<TTarjetaSocio> LeeTarjeta(fb::Attachment& db, const QString& CodigoCuentas);
// The card saved with the date of this save (year first) and kind "CLI"; throws when the card
// does not exist.
void GrabaTarjeta(fb::Attachment& db, const TTarjetaSocio& Tarjeta, const QString& FechaGrabacion);

}  // namespace ClientesFinTicket

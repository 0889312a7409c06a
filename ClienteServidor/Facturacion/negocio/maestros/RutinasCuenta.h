// The field routines the customer and supplier cards share: the tax-identifier check, the code
// fields' defaults, the address look-ups from earlier records, the earlier values of a line, the
// country list file and the bank check digits. Plain functions on plain values; the cards only
// gather the text and show the answer. Every statement takes the typed text as a parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Attachment;
}

namespace RutinasCuenta {

// The view a card works on: VClientes or VProveedores.
enum class Vista { Clientes, Proveedores };
QString NombreVista(Vista v);

// The tax-identifier check of Enter in the identifier field.
enum class ResultadoNif {
    Vacio,     // nothing left once ".", "-" and "/" are gone: the check ends
    Correcto,  // Texto holds the identifier as it must be written back
    Longitud,  // "Longitud NIF Erroneo ..."
    Letra,     // "Letra Nif Erronea ..."
    Cif        // "Cif Erroneo ..."
};
struct ComprobacionNif {
    ResultadoNif Resultado = ResultadoNif::Vacio;
    QString Texto;  // the cleaned text, with the control letter appended where it was missing
};
ComprobacionNif CompruebaNif(const QString& Texto);
// The warning text of a refusal; empty for Vacio and Correcto.
QString MensajeNif(ResultadoNif Resultado);
// Whether another account of the same ledger (the first four characters of Cuenta) of the view
// already has this identifier ("Nif ya Existe ..." is then asked).
bool NifDuplicado(fb::Attachment& Db, Vista V, const QString& Cuenta, const QString& Nif);
// A French or Italian identifier makes a new customer VAT-exempt ("IVA Asignado a Exento ...").
bool NifExento(const QString& Nif);

// The code fields. Next numbers and accounts come from the data module's routines; these only say
// what a typed text means.
// A customer or supplier number that reads as 0 (or is empty).
bool NumeroVacio(const QString& Texto);
// What leaving the account-code field of a new record asks for: the next account of a ledger
// (Mayor set), or a complete code to check for existence (Completa set).
struct CodigoCuentaTecleado {
    QString Mayor;     // "4300" for 0 or empty with DefectoMayor "4300"; the 4 characters typed
    QString Completa;  // a longer code completed to 9: first four, the rest left-padded with zeros
};
CodigoCuentaTecleado InterpretaCodigoCuenta(const QString& Texto, const QString& DefectoMayor);
// The hairdresser's account: the ledger followed by the number padded to five digits.
QString CuentaPeluqueria(const QString& Mayor, qint32 Numero);

// Address look-ups from earlier records of the view: the town of a postcode, the province of a
// town, the country of a province; empty when none (or only blank) is found.
QString PoblacionDePostal(fb::Attachment& Db, Vista V, const QString& Postal);
QString ProvinciaDePoblacion(fb::Attachment& Db, Vista V, const QString& Poblacion);
QString PaisDeProvincia(fb::Attachment& Db, Vista V, const QString& Provincia);
// The distinct earlier fourth observation lines of the view that are not blank, with an empty item
// first, as the drop-down lists them.
QStringList ValoresAnterioresObs4(fb::Attachment& Db, Vista V);

// The country list file "CodigosPaises.Txt": one item per line, "name,XX" (characters 16 to 65
// trimmed, ",", characters 5 and 6). Throws std::runtime_error with the system's file error text
// when the file cannot be read.
QStringList LeePaises(const QString& Fichero);
// Where the program keeps the file: beside the program's data files.
QString FicheroPaises();
// The index, in a list that starts with the empty item, of the last item whose upper-case text
// contains "ESPA"; 0 (the empty item) when none.
int IndicePaisPorDefecto(const QStringList& ItemsConVacio);
// The name and the two-letter code of a chosen item.
void PartePais(const QString& Item, QString& Pais, QString& Codigo);

// Bank data: the two check digits of the entity, office and account (empty with an empty
// account), and the IBAN of the four joined (empty when all are empty).
QString DigitosControl(const QString& Entidad, const QString& Sucursal, const QString& Cuenta);
QString Iban(const QString& Entidad, const QString& Sucursal, const QString& DigitoControl, const QString& Cuenta);

}  // namespace RutinasCuenta

/*
 * Helpers for the customer and supplier account cards. They check a tax identifier and give its
 * message. They look for that identifier on another account of the same ledger. They also read a
 * typed account code, suggest a town, province or country from existing rows, read the country
 * list from a file, and compute bank control digits and the IBAN. Every query runs against
 * VClientes or VProveedores, chosen by Vista, in a transaction of its own that is committed after
 * the read.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"

#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/ComandosPdf.h"

namespace RutinasCuenta {

// Any Vista other than Clientes names the suppliers' view.
QString NombreVista(Vista v) {
    return v == Vista::Clientes ? QStringLiteral("VClientes") : QStringLiteral("VProveedores");
}

namespace {

// Only '0' to '9' count.
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The control letter of a number, or empty when the text is not a whole number.
QString Letra(const QString& numero) {
    try {
        return FuncionesIdentificadores::LetraNif(numero);
    } catch (const FuncionesTexto::ErrorConversion&) {
        // Not a failure: a text that is no number has no letter.
        return QString();
    }
}

// The first column of the first row of a query with one text parameter; empty without rows.
QString PrimerValor(fb::Attachment& Db, const QStringList& sql, const QString& parametro, const QString& valor) {
    fb::TransactionGuard guard(Db);
    fb::Statement s(&Db, &guard.transaction());
    s.setSql(sql);
    s.param(parametro).setString(valor);
    s.execQuery();
    const QString leido = s.eof() ? QString() : s.field(0).asString();
    s.close();
    guard.commit();
    return leido;
}

// The trimmed text, or a null string when only blanks are left.
QString NoBlanco(const QString& texto) { return texto.trimmed().isEmpty() ? QString() : texto.trimmed(); }

}  // namespace

ComprobacionNif CompruebaNif(const QString& Texto) {
    ComprobacionNif c;
    c.Texto = Texto;
    // Points, hyphens and slashes are dropped first, so "12.345.678-Z" is checked as "12345678Z".
    c.Texto.remove(u'.').remove(u'-').remove(u'/');
    if (c.Texto.isEmpty()) return c;  // Vacio
    if (EsDigito(c.Texto.front())) {
        // An identifier that starts with a digit needs at least eight characters once the
        // separators are gone: "1234567" gives Longitud.
        if (c.Texto.size() < 8) {
            c.Resultado = ResultadoNif::Longitud;
            return c;
        }
        // A number typed without its letter gets the computed one appended, so it then checks as
        // Correcto. When Letra gives nothing, nothing is appended and the check below fails.
        if (EsDigito(c.Texto.back())) c.Texto += Letra(c.Texto);
        // A letter inside the number gives no control letter: the identifier is wrong all the same.
        const QString letra = Letra(c.Texto.chopped(1));
        c.Resultado = (!letra.isEmpty() && c.Texto.right(1) == letra) ? ResultadoNif::Correcto : ResultadoNif::Letra;
        return c;
    }
    // A text that starts with anything other than a digit is judged only as a CIF.
    c.Resultado = FuncionesIdentificadores::EsCif(c.Texto) ? ResultadoNif::Correcto : ResultadoNif::Cif;
    return c;
}

// Vacio and Correcto have no message and give an empty string.
QString MensajeNif(ResultadoNif Resultado) {
    switch (Resultado) {
        case ResultadoNif::Longitud: return QStringLiteral("Longitud NIF Erroneo ...");
        case ResultadoNif::Letra: return QStringLiteral("Letra Nif Erronea ...");
        case ResultadoNif::Cif: return QStringLiteral("Cif Erroneo ...");
        case ResultadoNif::Vacio:
        case ResultadoNif::Correcto: break;
    }
    return QString();
}

// True when the first row with this NIF in the same ledger belongs to a different account,
// compared trimmed. An account's own NIF is not a duplicate.
bool NifDuplicado(fb::Attachment& Db, Vista V, const QString& Cuenta, const QString& Nif) {
    fb::TransactionGuard guard(Db);
    fb::Statement s(&Db, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Nif, CodigoCuentas from ") + NombreVista(V),
                         QStringLiteral("where CodigoCuentas starting with :InMayor"),
                         QStringLiteral("  and Nif = :InNif")});
    // The ledger is the account's first four characters, matched as a prefix with starting with.
    s.param(QStringLiteral("InMayor")).setString(Cuenta.left(4));
    s.param(QStringLiteral("InNif")).setString(Nif);
    s.execQuery();
    // Only the first row found is looked at.
    const bool otro = !s.eof() && s.field(0).asString().trimmed() == Nif.trimmed() &&
                      s.field(1).asString().trimmed() != Cuenta.trimmed();
    s.close();
    guard.commit();
    return otro;
}

// The prefixes are case-sensitive: "fr" does not count.
bool NifExento(const QString& Nif) { return Nif.startsWith(u"FR") || Nif.startsWith(u"IT"); }

bool NumeroVacio(const QString& Texto) { return FuncionesTexto::TextoToEntero(Texto) == 0; }

// Blank or zero text takes the default ledger. Exactly four characters are a ledger as typed. More
// than four become a complete code through CompletaDocumento. One to three non-zero characters
// leave both fields empty. The size counts the untrimmed text, spaces included.
CodigoCuentaTecleado InterpretaCodigoCuenta(const QString& Texto, const QString& DefectoMayor) {
    CodigoCuentaTecleado c;
    if (Texto.trimmed().isEmpty() || FuncionesTexto::TextoToEntero(Texto) == 0)
        c.Mayor = DefectoMayor;
    else if (Texto.size() == 4)
        c.Mayor = Texto;
    else if (Texto.size() > 4)
        c.Completa = FuncionesTexto::CompletaDocumento(Texto);
    return c;
}

// The ledger, then the number zero-padded to five digits: "4300" and 12 give "430000012". A number
// of more than five digits keeps only its last five.
QString CuentaPeluqueria(const QString& Mayor, qint32 Numero) {
    return Mayor + (QStringLiteral("00000") + QString::number(Numero)).right(5);
}

// Max takes the alphabetically greatest town among rows with this postal code, not the most
// frequent one. No rows or a blank value give an empty result.
QString PoblacionDePostal(fb::Attachment& Db, Vista V, const QString& Postal) {
    return NoBlanco(PrimerValor(Db,
                                {QStringLiteral("select Max( Poblacion ) as Poblacion from ") + NombreVista(V),
                                 QStringLiteral(" where Postal = :InPostal")},
                                QStringLiteral("InPostal"), Postal));
}

QString ProvinciaDePoblacion(fb::Attachment& Db, Vista V, const QString& Poblacion) {
    return NoBlanco(PrimerValor(Db,
                                {QStringLiteral("select Max( Provincia ) as Provincia from ") + NombreVista(V),
                                 QStringLiteral(" where Poblacion = :InPoblacion")},
                                QStringLiteral("InPoblacion"), Poblacion));
}

QString PaisDeProvincia(fb::Attachment& Db, Vista V, const QString& Provincia) {
    return NoBlanco(PrimerValor(Db,
                                {QStringLiteral("select Max( Pais ) as Pais from ") + NombreVista(V),
                                 QStringLiteral(" where Provincia = :InProvincia")},
                                QStringLiteral("InProvincia"), Provincia));
}

QStringList ValoresAnterioresObs4(fb::Attachment& Db, Vista V) {
    // The list opens with an empty entry so the field can be left blank. Distinct non-blank values
    // follow in the order the database returns them.
    QStringList valores{QString()};
    fb::TransactionGuard guard(Db);
    fb::Statement s(&Db, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select distinct Obs4 from ") + NombreVista(V),
                         QStringLiteral(" where TrimM( Obs4 ) <> ''")});
    for (s.execQuery(); !s.eof(); s.next()) valores << s.field(0).asString();
    s.close();
    guard.commit();
    return valores;
}

QStringList LeePaises(const QString& Fichero) {
    QStringList lineas;
    QString error;
    // A file that cannot be read is logged under lcMaestros and thrown as std::runtime_error with
    // the same text.
    if (!ComandosPdf::LeeLineas(Fichero, lineas, &error)) {
        qCWarning(lcMaestros, "Lista de países: %s", qUtf8Printable(error));
        throw std::runtime_error(error.toStdString());
    }
    QStringList paises;
    for (const QString& l : lineas) {
        if (l.trimmed().isEmpty()) continue;  // a blank line names no country
        // Fixed columns: the name is the 50 characters from position 15, trimmed, and the code is
        // the two characters at position 4. They are joined with a comma, which is the form
        // PartePais splits.
        paises << l.mid(15, 50).trimmed() + QLatin1Char(',') + l.mid(4, 2);
    }
    return paises;
}

QString FicheroPaises() { return esquema::CarpetaDatosIniciales() + QStringLiteral("CodigosPaises.Txt"); }

// The last item whose upper-case text contains "ESPA" wins. With none, the result is 0, the empty
// first entry.
int IndicePaisPorDefecto(const QStringList& ItemsConVacio) {
    int indice = 0;
    for (int i = 0; i < ItemsConVacio.size(); ++i)
        if (ItemsConVacio.at(i).toUpper().contains(QStringLiteral("ESPA"))) indice = i;
    return indice;
}

// Splits at the first comma and takes the two characters after it as the code. An item without a
// comma is all name and has no code.
void PartePais(const QString& Item, QString& Pais, QString& Codigo) {
    const qsizetype coma = Item.indexOf(u',');
    Pais = coma < 0 ? Item : Item.left(coma);
    Codigo = coma < 0 ? QString() : Item.mid(coma + 1, 2);
}

QString DigitosControl(const QString& Entidad, const QString& Sucursal, const QString& Cuenta) {
    // A blank account gives no digits. Bank and branch go in joined as one text.
    if (Cuenta.trimmed().isEmpty()) return QString();
    return FuncionesIdentificadores::DigitosControlCuenta(Cuenta, Entidad + Sucursal);
}

QString Iban(const QString& Entidad, const QString& Sucursal, const QString& DigitoControl, const QString& Cuenta) {
    const QString junta = Entidad + Sucursal + DigitoControl + Cuenta;
    // Empty only when all four parts are empty. GenerarIBAN's first argument is passed empty.
    if (junta.isEmpty()) return QString();
    return FuncionesIdentificadores::GenerarIBAN(QString(), junta);
}

}  // namespace RutinasCuenta

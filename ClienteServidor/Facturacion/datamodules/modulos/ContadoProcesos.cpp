// The buyer's own data of a cash sale, one Contado row per document and kind, apart from the
// account the document is booked on; printed on the invoice and read back by the screens.
#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Documento is a text column: the key goes in whole, as its digits.
QString ClaveDocumento(double Documento) { return QString::number(Documento, 'f', 0); }

// The statement's SQL must already name :InDocumento and :InTipo. A Documento of 12 goes in as
// "12".
void AsignaClave(fb::Statement& s, const ContadoProcesos::TDatosContado& d) {
    s.param(QStringLiteral("InDocumento")).setString(ClaveDocumento(d.Documento));
    s.param(QStringLiteral("InTipo")).setString(d.Tipo);
}

}  // namespace

// Only a reference is kept, so the dataset must outlive this object.
ContadoProcesos::ContadoProcesos(TIBDataGet& FContado) : contado_(FContado) {}

// Shorter texts stay as they are; a 20-character Nif keeps its first 15.
ContadoProcesos::TDatosContado ContadoProcesos::AjustaContado(TDatosContado d) {
    d.Nif.truncate(15);
    d.Denominacion.truncate(40);
    d.Direccion.truncate(40);
    d.Postal.truncate(6);
    d.Poblacion.truncate(40);
    d.Provincia.truncate(40);
    d.Tipo.truncate(1);
    d.Telefono.truncate(15);
    d.Fax.truncate(15);
    d.EMail.truncate(100);
    return d;
}

void ContadoProcesos::LeeContado(TDatosContado& Datos) {
    // A Documento of 0 returns before any query, so Datos keeps every text it had.
    if (Datos.Documento == 0) return;
    TIBDataGet& contado = contado_;
    fb::Statement& s = contado.IBSQLInterno;
    contado.PreparaSQL();
    fb::TransactionGuard lectura(contado.TRSQLInterno);  // a read: rolled back on the way out
    s.setSql(QStringList{"select * from Contado", "where Documento = :InDocumento", "  and Tipo = :InTipo"});
    // The key is bound from an adjusted copy, so a Tipo longer than one character is looked up by
    // its first letter. Datos itself is not changed here.
    AsignaClave(s, AjustaContado(Datos));
    s.execQuery();
    // With no row, Datos stays untouched; with a row, only the first is read.
    if (!s.eof()) {
        auto texto = [&s](const char* campo) { return s.field(QLatin1String(campo)).asString(); };
        // Starting from Datos keeps Documento and Tipo. The texts read back are cut to width
        // again.
        TDatosContado leido = Datos;
        leido.Nif = texto("Nif");
        leido.Denominacion = texto("Denominacion");
        leido.Direccion = texto("Direccion");
        leido.Postal = texto("Postal");
        leido.Poblacion = texto("Poblacion");
        leido.Provincia = texto("Provincia");
        leido.Telefono = texto("Telefono");
        leido.Fax = texto("Fax");
        leido.EMail = texto("EMail");
        Datos = AjustaContado(leido);
    }
}

// Commit runs only after EscribeContado returns. If EscribeContado throws, the guard ends the
// transaction without committing.
void ContadoProcesos::GrabaContado(const TDatosContado& Datos) {
    TIBDataGet& contado = contado_;
    contado.PreparaSQL();
    fb::TransactionGuard escritura(contado.TRSQLInterno);
    EscribeContado(contado.IBSQLInterno, Datos);
    escritura.commit();
}

// First a lookup by key, then on the same statement an insert or an update. An insert takes
// Primario from the GeContado generator; an update leaves Primario and the key as they are.
void ContadoProcesos::EscribeContado(fb::Statement& s, const TDatosContado& Datos) {
    const TDatosContado d = AjustaContado(Datos);
    s.setSql(QStringList{"select Documento from Contado", "where Documento = :InDocumento", "  and Tipo = :InTipo"});
    AsignaClave(s, d);
    s.execQuery();
    const bool existe = !s.eof();
    // The lookup's cursor is closed before the statement is given its write SQL.
    s.close();
    if (!existe) {
        s.setSql(QStringList{
            "insert into Contado( Primario, Documento, Nif, Denominacion, Direccion, Postal, Poblacion, Provincia, "
            "Tipo, Telefono, Fax, EMail )",
            "values( Gen_Id( GeContado, 1 ), :InDocumento, :InNif, :InDenominacion, :InDireccion, :InPostal, "
            ":InPoblacion, :InProvincia, :InTipo, :InTelefono, :InFax, :InEMail )"});
    } else {
        s.setSql(QStringList{"Update Contado",
                             "set Nif = :InNif, Denominacion = :InDenominacion, Direccion = :InDireccion,",
                             " Postal = :InPostal, Poblacion = :InPoblacion, Provincia = :InProvincia,",
                             " Telefono = :InTelefono, Fax = :InFax, EMail = :InEMail",
                             "where Documento = :InDocumento", "  and Tipo = :InTipo"});
    }
    AsignaClave(s, d);
    // Pointers into d, which lives until the query below has run.
    const std::pair<const char*, const QString*> textos[] = {{"InNif", &d.Nif},
                                                             {"InDenominacion", &d.Denominacion},
                                                             {"InDireccion", &d.Direccion},
                                                             {"InPostal", &d.Postal},
                                                             {"InPoblacion", &d.Poblacion},
                                                             {"InProvincia", &d.Provincia},
                                                             {"InTelefono", &d.Telefono},
                                                             {"InFax", &d.Fax},
                                                             {"InEMail", &d.EMail}};
    for (const auto& [parametro, valor] : textos) s.param(QLatin1String(parametro)).setString(*valor);
    s.execQuery();
}

// When there is no row, or Documento is 0, the texts stay empty, so a known name yields an empty
// string.
void ContadoProcesos::SacaCampoContado(QVariant& Valor, const QString& Campo, double Documento, const QString& Tipo) {
    TDatosContado d;
    d.Documento = Documento;
    d.Tipo = Tipo.left(1);
    LeeContado(d);
    // " poblacionPostal" becomes "POBLACIONPOSTAL", which joins Postal P1 and Poblacion T into "P1
    // T". DIRECCIONB gives the same text as DIRECCION.
    const QString campo = Campo.trimmed().toUpper();
    const std::pair<const char*, QString> campos[] = {
        {"NIF", d.Nif},
        {"DENOMINACION", d.Denominacion},
        {"DIRECCION", d.Direccion},
        {"DIRECCIONB", d.Direccion},
        {"POSTAL", d.Postal},
        {"POBLACIONPOSTAL", d.Postal + QLatin1Char(' ') + d.Poblacion},
        {"POBLACION", d.Poblacion},
        {"PROVINCIA", d.Provincia},
        {"TELEFONO", d.Telefono},
        {"FAX", d.Fax},
        {"EMAIL", d.EMail},
    };
    for (const auto& [nombre, valor] : campos) {
        if (campo == QLatin1String(nombre)) {
            Valor = valor;
            return;
        }
    }
}

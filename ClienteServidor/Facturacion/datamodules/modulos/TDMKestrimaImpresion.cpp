// Print events of the laboratory documents: the named fields that are not columns of the printed
// dataset (laboratory, clinic, doctor and patient data, the product in the clinic's language) and
// the therapy marks of the declaration of conformity.
#include <QStringList>
#include <exception>
#include <initializer_list>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

// Text a print field gets when its lookup finds no row, or when the value left after SinValor's
// cut is empty.
const QString kSinValor = QStringLiteral("@@@");

// Labels of the therapy-mark positions, from position 1.
const char* const kEtiquetasTerapia[] = {
    "ESQUELÉTICO SUPERIOR",
    "ESQUELÉTICO INFERIOR",
    "COMPLETA SUPERIOR",
    "COMPLETA INFERIOR",
    "PARCIAL SUPERIOR",
    "PARCIAL INFERIOR",
    "METAL PORCELANA",
    "METAL RESINA",
    "CORONA METÁLICA",
    "REBASADO SUPERIOR",
    "REBASADO INFERIOR",
    "COMPOSTURA SUPERIOR",
    "COMPOSTURA INFERIOR",
    "ANCLAJES",
    "PROVISIONAL RESINA",
    "CORONA JACKET",
    "CORONA RICHMOND",
    "ORTODONCIA",
    "IMPLANTE",
    "Compensación de una deficiencia",
    "Sustitución o modificación de la anatomía dental",
};

// A therapy group that a printed label names in either language; posiciones are 1-based positions
// of kEtiquetasTerapia whose marks count for the group, and also the indexes read in a document's
// mark list.
struct GrupoTerapia {
    const char* espanol;
    const char* ingles;
    std::initializer_list<int> posiciones;
};

// Positions 1 to 19 each belong to exactly one group; 20 and 21 belong to none, so those two can
// only be tested through their own labels.
const GrupoTerapia kGruposTerapia[] = {
    {"Prótesis removible de resina", "Removable prosthesis of resin", {3, 4, 5, 6, 10, 11, 12, 13}},
    {"Prótesis fija", "Fixed prosthesis", {7, 8, 9, 15, 16, 17}},
    {"Ortodoncia", "Orthodontics", {18}},
    {"Prótesis parcial removible metálica", "Removable partial prosthesis of metal", {1, 2}},
    {"Prótesis fija implantosoportada", "Fixed implant-borne prosthesis", {19}},
    {"Prótesis combinada", "Combined denture prosthesis", {14}},
};

// A group is read only from a list long enough to hold every therapy position.
constexpr int kItemsGrupo = 21;

// One-row lookup on a dataset's internal statement, committed afterwards; on an error the
// transaction is rolled back before the error goes on.
std::vector<fb::Value> FilaConfirmada(TIBDataGet& conjunto, const QStringList& lineas, const QString& parametro,
                                      const fb::Value& valor) {
    // The guard exists before setSql, execQuery and row(), so a throw from any of them unwinds
    // through it and rolls back, and the error reaches the caller.
    conjunto.PreparaSQL();
    fb::TransactionGuard guarda(conjunto.TRSQLInterno);
    fb::Statement& s = conjunto.IBSQLInterno;
    s.setSql(lineas);
    s.param(parametro).setValue(valor);
    s.execQuery();
    // Only the first matching row is kept; an empty vector tells the callers that no row matched.
    std::vector<fb::Value> fila = s.eof() ? std::vector<fb::Value>() : s.row();
    s.close();
    // Commit is reached only after the statement is closed and the row copied out.
    guarda.commit();
    return fila;
}

// Value of one Configuracion item, looked up by CodigoItem, as text; an item with no row gives an
// empty string, which SinValor then turns into kSinValor.
QString ItemEmpresa(const QString& item) {
    const std::vector<fb::Value> fila =
        FilaConfirmada(DMFactu().FConfiguracion,
                       {"select ValorItem from Configuracion", "where CodigoItem = :InCodigo"},
                       QStringLiteral("InCodigo"), item);
    return fila.empty() ? QString() : fila.front().asString();
}

// The cut to FuncionesTexto::LongitudCorta characters comes before the empty test, so only text
// that was empty to begin with becomes kSinValor.
QString SinValor(const QString& valor) {
    const QString v = valor.left(FuncionesTexto::LongitudCorta);
    return v.isEmpty() ? kSinValor : v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Print fields

QString TDMKestrima::ValorProtesis(TIBDataGet& Vista, const QStringList& Lineas, const QString& Parametro,
                                   const QString& Valor, const char* Union) {
    // With Union null only column 0 is read; otherwise column 0, the Union text and column 1 are
    // joined: "" puts nothing between Postal and Poblacion, " " puts one space. A missing row
    // gives kSinValor directly, without the cut.
    const std::vector<fb::Value> fila = FilaConfirmada(Vista, Lineas, Parametro, Valor);
    if (fila.empty()) return kSinValor;
    QString valor = fila.at(0).asString();
    if (Union) valor += QLatin1String(Union) + fila.at(1).asString();
    return SinValor(valor);
}

// Salida is cleared first, so a name no branch matches, or NOMBREPRODUCTO outside the sales lines,
// prints empty; names are compared in upper case, so "nombreEmpresa" matches too.
void TDMKestrima::SacaCampoProtesis(const QString& Nombre, const fb::DataSet& Registro, QString& Salida) {
    Salida.clear();
    const QString nombre = Nombre.toUpper();

    // The company fields come from Configuracion items. RESPONSABLE reads the item
    // RESPONSABLEEMPRESA, and POBLACIONEMPRESA joins two items with a space, so that field is
    // never empty and never becomes kSinValor, even when both items are missing.
    if (nombre == QLatin1String("NOMBREEMPRESA"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("NOMBREEMPRESA")));
    else if (nombre == QLatin1String("DIRECCIONEMPRESA"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("DIRECCIONEMPRESA")));
    else if (nombre == QLatin1String("NIFEMPRESA"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("NIFEMPRESA")));
    else if (nombre == QLatin1String("POBLACIONEMPRESA"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("POSTALEMPRESA")) + QLatin1Char(' ') +
                          ItemEmpresa(QStringLiteral("POBLACIONEMPRESA")));
    else if (nombre == QLatin1String("RESPONSABLE"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("RESPONSABLEEMPRESA")));
    else if (nombre == QLatin1String("LICENCIAEMPRESA"))
        Salida = SinValor(ItemEmpresa(QStringLiteral("LICENCIAEMPRESA")));

    else if (nombre == QLatin1String("NOMBRECLINICA") || nombre == QLatin1String("DIRECCIONCLINICA") ||
             nombre == QLatin1String("POBLACIONCLINICA")) {
        // The clinic code comes from the printed record's Clinica column, and each field runs its
        // own lookup, so a design with three clinic fields queries VClinica three times.
        const QString clinica = Registro.fieldByName(QStringLiteral("Clinica")).asString();
        // POBLACIONCLINICA selects two columns and passes "" to ValorProtesis to join them; the
        // other two clinic fields read one column and pass nullptr.
        const char* columnas = nombre == QLatin1String("NOMBRECLINICA")      ? "Denominacion"
                               : nombre == QLatin1String("DIRECCIONCLINICA") ? "Direccion"
                                                                             : "Postal, Poblacion";
        Salida = ValorProtesis(VClinica,
                               {QStringLiteral("select %1 from VClinica").arg(QLatin1String(columnas)),
                                QStringLiteral("where CodigoClinica = :InClinica")},
                               "InClinica", clinica, nombre == QLatin1String("POBLACIONCLINICA") ? "" : nullptr);
    }

    else if (nombre == QLatin1String("NOMBREDOCTOR") || nombre == QLatin1String("COLEGIADO") ||
             nombre == QLatin1String("DIRECCIONDOCTOR") || nombre == QLatin1String("POBLACIONDOCTOR")) {
        // Same pattern as the clinic, keyed on the record's Doctor column; COLEGIADO reads
        // VDoctor's Colegiado column.
        const QString doctor = Registro.fieldByName(QStringLiteral("Doctor")).asString();
        const QString condicion = QStringLiteral("where CodigoDoctor = :InDoctor");
        const char* columnas = nombre == QLatin1String("NOMBREDOCTOR")      ? "Denominacion"
                               : nombre == QLatin1String("COLEGIADO")       ? "Colegiado"
                               : nombre == QLatin1String("DIRECCIONDOCTOR") ? "Direccion"
                                                                            : "Postal, Poblacion";
        Salida =
            ValorProtesis(VDoctor, {QStringLiteral("select %1 from VDoctor").arg(QLatin1String(columnas)), condicion},
                          "InDoctor", doctor, nombre == QLatin1String("POBLACIONDOCTOR") ? "" : nullptr);
    }

    else if (nombre == QLatin1String("NOMBREPACIENTE") || nombre == QLatin1String("NOMBREPACIENTELINEAS") ||
             nombre == QLatin1String("DIRECCIONPACIENTE") || nombre == QLatin1String("POBLACIONPACIENTE") ||
             nombre == QLatin1String("NIFPACIENTE")) {
        // The lines carry their own patient in a column of the field's name.
        const QString campo = nombre == QLatin1String("NOMBREPACIENTELINEAS") ? QStringLiteral("NombrePacienteLineas")
                                                                              : QStringLiteral("Paciente");
        const QString paciente = Registro.fieldByName(campo).asString();
        const QString condicion = QStringLiteral("where CodigoPaciente = :InPaciente");
        // NOMBREPACIENTE and NOMBREPACIENTELINEAS both fall through to Denominacion; they differ
        // only in the column the patient code is read from.
        const char* columnas = nombre == QLatin1String("DIRECCIONPACIENTE")   ? "Direccion"
                               : nombre == QLatin1String("POBLACIONPACIENTE") ? "Postal, Poblacion"
                               : nombre == QLatin1String("NIFPACIENTE")       ? "Nif"
                                                                              : "Denominacion";
        // Unlike clinic and doctor, the patient's two location columns are joined with one space.
        Salida = ValorProtesis(VPaciente,
                               {QStringLiteral("select %1 from VPaciente").arg(QLatin1String(columnas)), condicion},
                               "InPaciente", paciente, nombre == QLatin1String("POBLACIONPACIENTE") ? " " : nullptr);
    }

    else if (nombre == QLatin1String("NOMBREPRODUCTO")) {
        // A product name is filled only for the sales-line print dataset, recognised either as
        // DMFactu().FTemLinVentas itself or by that object name in any letter case; any other
        // record returns with Salida empty.
        const bool lineas =
            &Registro == &DMFactu().FTemLinVentas || Registro.objectName().toUpper() == QLatin1String("FTEMLINVENTAS");
        if (!lineas) return;
        // LeeProducto runs before ProductoActual is read. Its Denominacion stays as the result
        // when the record has no Idioma column or when that column's value is not above 0.
        LeeProducto(Registro.fieldByName(QStringLiteral("Producto")).asString());
        Salida = ProductoActual.Denominacion;
        const fb::Field* idioma = Registro.findField(QStringLiteral("Idioma"));
        const int lengua = idioma ? FuncionesTexto::TextoToEntero(idioma->asString()) : 0;
        if (lengua <= 0) return;
        VProducto.PreparaSQL();
        // A read: its transaction is rolled back when the lookup ends, whichever way.
        fb::TransactionGuard lectura(VProducto.TRSQLInterno);
        fb::Statement& s = VProducto.IBSQLInterno;
        s.setSql(
            QStringList{"select DenIngles, DenFrances from VProducto", " where CodigoProducto = :InCodigoProducto"});
        s.param(QStringLiteral("InCodigoProducto")).setValue(QString(ProductoActual.Codigo));
        s.execQuery();
        // Language 2 reads DenFrances, and any other positive value, such as 1 or 3, reads
        // DenIngles. A missing row turns Salida empty, replacing the Denominacion set above.
        Salida = s.eof() ? QString() : s.field(lengua == 2 ? 1 : 0).asString();
        s.close();
    }
}

// ---------------------------------------------------------------------------------------------
// Therapy marks

void TDMKestrima::MarcaTerapeutica(const QString& Texto, TFuenteCampo& Fuente) {
    // posicion ends as the 1-based index of the label equal to Texto, or 0 when none is; the
    // comparison is exact, letter case included.
    int posicion = 0;
    const GrupoTerapia* grupo = nullptr;
    for (int i = 0; i < int(std::size(kEtiquetasTerapia)); ++i)
        if (Texto == QString::fromUtf8(kEtiquetasTerapia[i])) posicion = i + 1;
    for (const GrupoTerapia& g : kGruposTerapia)
        if (Texto == QString::fromUtf8(g.espanol) || Texto == QString::fromUtf8(g.ingles)) grupo = &g;
    // A text that names neither leaves Fuente as it is. When Texto names a position, the matched
    // group is not consulted.
    if (!posicion && !grupo) return;

    TIBDataGet& cabeceras = DMFactu().FCabVentas;
    try {
        // The document key is read from FTemCabVentas' current row and passed as a double; the
        // lookup runs on FCabVentas' internal statement and commits.
        const fb::Value documento = DMFactu().FTemCabVentas.fieldByName(QStringLiteral("Documento")).value();
        const std::vector<fb::Value> fila =
            FilaConfirmada(cabeceras, {"select Terapeutica from CabVentas", "where Documento = :InDocumento"},
                           QStringLiteral("InDocumento"), fb::Value(documento.asDouble()));
        const QString marcas = fila.empty() ? QString() : fila.front().asString();
        // An empty Terapeutica gives an empty list, so nothing is checked and the style stays as
        // it was.
        const QStringList lista = marcas.isEmpty() ? QStringList() : FuncionesTexto::SeparaCadena(marcas, u',');

        bool mirada = false;
        bool marcada = false;
        // Position p is read only when the list has an entry at index p, which takes more than p
        // entries; index 0 is never a position. For example, position 21 needs 22 entries.
        if (posicion) {
            if (lista.size() > posicion) {
                mirada = true;
                marcada = !lista.at(posicion).isEmpty();
            }
        } else if (lista.size() >= kItemsGrupo) {
            mirada = true;
            // Any non-empty entry among the group's positions marks the whole group.
            for (int p : grupo->posiciones) marcada = marcada || !lista.at(p).isEmpty();
        }
        // Marked gives underline, and unmarked gives the default style, clearing any other style
        // the field had. When the list was too short to decide, the style is untouched.
        if (mirada) Fuente.Style = marcada ? TEstilosFuente(efSubRayado) : TEstilosFuente();
    } catch (const std::exception&) {
        // Any std::exception from the key or the lookup leaves Fuente unchanged and warns with the
        // header's Albaran value, or with nothing after the text when that field is missing.
        const fb::Field* albaran = DMFactu().FTemCabVentas.findField(QStringLiteral("Albaran"));
        FuncionesTexto::MensajeAviso(QStringLiteral("Repase CARACTERISTÍCAS del ALBARÁN ") +
                                     (albaran ? albaran->asString() : QString()));
    }
}

// Merges two mark lists position by position: position i of the result is marked when either list
// has a non-empty entry i.
QString TDMKestrima::CombinaListasMarcas(const QString& A, const QString& B) {
    QStringList a = FuncionesTexto::SeparaCadena(A, u',');
    QStringList b = FuncionesTexto::SeparaCadena(B, u',');
    // A list of fewer than 24 entries is padded with empty ones up to 25; a list of 24 or more
    // keeps its length.
    for (QStringList* l : {&a, &b})
        if (l->size() < 24)
            while (l->size() < 25) l->append(QString());
    // A position that one list does not reach counts as unmarked in it, so that no mark of the
    // longer list is lost.
    QString salida = QStringLiteral(",");
    // The result uses the same layout it is read in: a leading comma for index 0, then "i," for
    // each marked position and "," for each unmarked one. The count of positions written follows
    // a's length, and b is read only where it reaches. For example, a marked at 1 and b marked at
    // 3 start ",1,,3,".
    for (int i = 1; i < a.size(); ++i) {
        const bool marcada = !a.at(i).isEmpty() || (i < b.size() && !b.at(i).isEmpty());
        salida += marcada ? QString::number(i) + QLatin1Char(',') : QStringLiteral(",");
    }
    return salida;
}

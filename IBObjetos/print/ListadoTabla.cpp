/*
 * Turns a listing definition into the settings of the report component and prints it. Monta copies
 * the title, paper and letter size, adds one report field per column and hooks a subtotal callback
 * that reads the group key from the source. Ejecuta prints only after the chooser picks an output.
 * The hooks keep the component and the source by reference or pointer, so both must outlive the
 * printing.
 */
#include "IBObjetos/print/ListadoTabla.h"

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace listados {

namespace {

// The key of a subtotal group: the field's text, "0" for a null as the keys always were numbers.
QString Clave(const FuenteDatos& Fuente, const QString& Campo) {
    // A source with no data set, or no such field, gives the same key "0" as a null.
    const fb::DataSet* ds = Fuente.dataSet();
    const fb::Field* f = ds ? ds->findField(Campo) : nullptr;
    return f && !f->isNull() ? f->asString() : QStringLiteral("0");
}

}  // namespace

EleccionSalida SalidaDelUsuario() {
    return [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
}

void Monta(IBQReportGet& Listado, const Definicion& d, FuenteDatos& Fuente) {
    Listado.DataSource = &Fuente;
    Listado.TituloListado = d.Titulo;
    Listado.CondicionesA.clear();
    Listado.CondicionesB.clear();
    Listado.OrientacionPapel = d.Orientacion;
    Listado.ImpresionWindows = true;
    Listado.TamanoLetra = d.TamanoLetra;
    Listado.Pijama = d.Pijama;
    Listado.Cuadricula = d.Cuadricula;
    // Without a grid, Sistema keeps whatever value the component already had.
    if (d.Cuadricula) Listado.Sistema = false;
    Listado.GetCamposReport.Clear();
    for (const Columna& c : d.Columnas) {
        TGetCampoReport& r = Listado.GetCamposReport.Add();
        r.Titulo = c.Titulo;
        r.ListaCampos = c.Campo;
        r.ListaFuente = &Fuente;
        r.Ancho = static_cast<quint16>(c.Ancho);
        r.SetTipoPicture(c.Picture);
        r.Repeticion = c.Repeticion;
        r.Acumula = c.Acumula;
        // The column's function is copied into the paint hook and runs at each cell, so it must
        // read the current row itself.
        if (c.Valor) r.AlPintar = [v = c.Valor](QObject*, const QString&, QString& Valor) { Valor = v(); };
    }
    // Cleared first, so that a subtotal hook from an earlier Monta, bound to another source, does
    // not survive.
    Listado.SubTotal = nullptr;
    if (!d.CampoSubTotal.isEmpty())
        Listado.SubTotal = [&Listado, &Fuente, campo = d.CampoSubTotal](QObject*) {
            Listado.ValorSubTotal = Clave(Fuente, campo);
        };
}

bool Ejecuta(IBQReportGet& Listado, const EleccionSalida& Elige) {
    // An empty chooser counts as a cancel, so nothing prints.
    if (!Elige || !Elige(Listado)) return false;
    Listado.Imprime();
    return true;
}

}  // namespace listados

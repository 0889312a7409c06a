// What the transfer and count screens share about the lines behind their grid: the rows shown
// from the lines, a row read back over its line, a saved line put back in its place, the deletion
// of the selected lines after the system's question, and the output chosen in the print dialog.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"
#include "IBObjetos/core/ServicioMensajes.h"

class IBQReportGet;

namespace LineasRejilla {

extern const QString kBorraUno, kBorraVarios;

// The output dialog of the listing; false when cancelled.
bool EligeSalida(IBQReportGet& l);

// The grid's rows: one per line, as Textos writes it.
template <class L, class F>
void Muestra(RejillaMovimientos& Rejilla, const std::vector<L>& Lineas, F&& Textos) {
    std::vector<QStringList> filas;
    filas.reserve(Lineas.size());
    for (const L& l : Lineas) filas.push_back(Textos(l));
    Rejilla.PonFilas(filas);
}

// The line behind row Fila (a new one past the last): what the row does not show keeps its value.
template <class L>
L Linea(const std::vector<L>& Lineas, int Fila) {
    return Fila >= 0 && Fila < int(Lineas.size()) ? Lineas[size_t(Fila)] : L{};
}

// A saved line in its place (appended for a new row) and its texts back in the row.
template <class L>
void PonLinea(RejillaMovimientos& Rejilla, std::vector<L>& Lineas, int Fila, const L& l, const QStringList& Textos) {
    if (Fila < int(Lineas.size()))
        Lineas[size_t(Fila)] = l;
    else
        Lineas.push_back(l);
    for (int c = 0; c < Textos.size(); ++c) Rejilla.PonTexto(Fila, Rejilla.Campo(c), Textos[c]);
}

// The lines of rows Filas deleted by Borra once the user says OK; the lines left are shown by
// Muestra and the row of the first one deleted (or the last row) becomes current.
template <class L>
void BorraFilas(RejillaMovimientos& Rejilla, std::vector<L>& Lineas, const QList<int>& Filas, const char* Comando,
                const std::function<void(const std::vector<qint64>&)>& Borra, const std::function<void()>& Muestra) {
    std::vector<qint64> claves;
    for (const int f : Filas)
        if (f >= 0 && f < int(Lineas.size())) claves.push_back(Lineas[size_t(f)].Primario);
    if (claves.empty()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, claves.size() == 1 ? kBorraUno : kBorraVarios,
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    shell::EjecutaComando(lcStock, Comando, [&] {
        Borra(claves);
        std::vector<L> quedan;
        for (const L& l : Lineas)
            if (std::find(claves.begin(), claves.end(), l.Primario) == claves.end()) quedan.push_back(l);
        Lineas = std::move(quedan);
        Muestra();
        if (Rejilla.rowCount() > 0) Rejilla.setCurrentCell(std::min(Filas.first(), Rejilla.rowCount() - 1), 0);
        return true;
    });
}

// Esc: a line being typed is thrown away (true); with none, the screen may close (false).
bool CancelaEdicion(RejillaMovimientos& Rejilla);

}  // namespace LineasRejilla

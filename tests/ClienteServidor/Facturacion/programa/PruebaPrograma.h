// The program as a person starts it on a new company: its forms registered, the message boxes
// recorded, the clock fixed; optionally one printer whose output dialog runs as on a screen and
// names the PDF. The window and data modules are the test's, released before the environment.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <memory>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/EmpresaPrueba.h"
#include "IBObjetos/print/SistemaImpresoras.h"

class PruebaPrograma : public ::testing::Test {
protected:
    void Prepara(QTime hora) {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), hora));
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        if (!RegistroFormularios::instancia().Existe(QStringLiteral("THCLIENTES"))) RegistraFormasPrograma();
    }
    // One printer; the output dialog runs as on a screen, the PDF's name is the one asked for.
    static void PreparaPdf(const QString& nombre) {
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0));
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) { return d.exec(); };
        EntornoImp().MuestraVentana = [](QDialog&) {};
        EntornoImp().PideTexto = [nombre](const QString&, const QString&, QString& valor) {
            valor = nombre;
            return true;
        };
        EntornoImp().AbreFichero = [](const QString&) { return true; };
    }
    void TearDown() override {
        PonEjecutorLogin({});
        ventana.reset();
        modulos.reset();
        EntornoImpresion::reinicia();
        EntornoUI::reinicia();
        core::Reloj::libera();
    }

    // Plain reads of the company the program runs on (the copy in the server folder).
    QString Texto(const QString& sql) {
        if (!modulos || !DMFactu().DataFactu.connected()) return empresa.texto(sql);
        fb::Attachment& db = DMFactu().DataFactu;
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString() : s.field(0).asString().trimmed();
        s.close();
        t.commit();
        return v;
    }
    double Numero(const QString& sql) { return Texto(sql).toDouble(); }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
};

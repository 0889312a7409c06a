// The utility component of the later generation of in-house controls: most members are those of
// TIBFunciones under the same names; EsFecha and SacaValor differ slightly, and it adds long
// dates, random words, percent-encoding, web requests and a scrambled compact form of texts.
#pragma once

#include "IBObjetos/core/TIBFunciones.h"

class QIODevice;

class TFunciones2011 : private TIBFunciones {
public:
    // Shared with TIBFunciones, unchanged.
    using FuncionesTexto::SeparaCadena;
    using FuncionesTexto::TextoToReal;
    using FuncionesTexto::EsNumero;
    using FuncionesTexto::TextoToEntero;
    using FuncionesTexto::Reemplaza;
    using FuncionesTexto::Derecha;
    using FuncionesTexto::FormateaDocumento;
    using FuncionesTexto::SiguienteDocumento;
    using FuncionesTexto::HexToInt;
    using FuncionesTexto::IntToHex2;
    using FuncionesTexto::Binario;
    using FuncionesTexto::CuentaValor;
    using FuncionesTexto::MensajeError;
    using FuncionesTexto::MensajeAviso;
    using FuncionesFicheros::MontaSQLMultiple;
    using FuncionesFechas::PonBarrasFecha;
    using FuncionesFechas::AnoAnterior;
    using FuncionesFechas::Hora;
    using FuncionesFechas::IntToHora;
    using FuncionesFechas::FechaFichero;
    using FuncionesFechas::SumaMes;
    using FuncionesIdentificadores::LetraNif;
    using FuncionesIdentificadores::EsCif;
    using FuncionesIdentificadores::GeneraEan13;
    using FuncionesIdentificadores::NumeroAEAT;
    using FuncionesAeat::Inserta;
    using FuncionesAeat::InsertaAeat;
    using FuncionesAeat::InsertaAeat340;
    using FuncionesFicheros::Tamano;
    using FuncionesFicheros::MisDocumentos;
    using FuncionesFicheros::ArdchivosPrograma;
    using FuncionesFicheros::MisCompartidos;
    using FuncionesFicheros::TemporalDalmuro;
    using FuncionesFicheros::TipoDisco;
    using FuncionesFicheros::EscribeBalanza;
    using FuncionesFicheros::PulsaIntro;
    using FuncionesFicheros::Congela;
    using FuncionesFicheros::DesCongela;
    using FuncionesFicheros::SacaIcono;
    using FuncionesFicheros::RutaToFichero;
    using FuncionesFicheros::RutaToCarpeta;
    using FuncionesFicheros::GetOSVersion;
    using FuncionesFicheros::FindFiles;
    // PintaHint, QuitaHint and NegativeBitmap need widgets: AyudasVisuales of the widget library.

    // "-" counts as "0", as a blank does, before the checks of FuncionesFechas::EsFecha.
    static bool EsFecha(const QString& fecha);
    // As FuncionesTexto::SacaValor, but a separator left first in the kept text is not dropped,
    // so that item is empty ("|a|b", item 1, gives ""). Separator code 0 stands for "|".
    static QString SacaValor(const QString& texto, qint16 item, QChar separador);

    // "dd/mm/yy" -> "dd <month name> de 20yy".
    static QString FechaLarga(const QString& fecha);
    static QString PalabraAleatoria(int largo);
    static QString URLEncode(const QString& texto);
    static QString URLDecode(const QString& texto);
    // The whole body of the answer into `destino`; false on any failure, never throws.
    static bool Get(const QString& url, QIODevice& destino);
    static bool Post(const QString& servidor, const QString& ruta, int puerto,
                     const QString& cuerpo, QIODevice& destino);

    // Position-dependent substitution and the compact form of record dumps; not for passwords.
    static QString Cifra(const QString& texto);
    static QString DesCifra(const QString& texto);
    static QString Comprime(const QString& texto);
    static QString DesComprime(const QString& texto);

    // Writes "Mapa.Map" in the shared folder: lines "MapaB[i] := code;" of a random choice of
    // characters, a tool for making substitution alphabets. Answers the empty text; throws
    // std::runtime_error when the file cannot be written.
    static QString GeneraMapa();
    static QString ficheroMapa();

    static const QString kAlfabetoAleatorio;
};

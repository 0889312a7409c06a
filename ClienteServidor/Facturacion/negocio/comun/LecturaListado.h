// The read behind a printed listing: the data set reopened on its sentence in a fresh read, and
// closed with that read rolled back when the listing ends, whichever way it ends.
#pragma once

struct SentenciaSQL;
class TIBDataGet;

class LecturaListado {
public:
    // Opens the set; a failed open throws and leaves nothing to close.
    LecturaListado(TIBDataGet& Datos, const SentenciaSQL& Sentencia);
    ~LecturaListado();
    LecturaListado(const LecturaListado&) = delete;
    LecturaListado& operator=(const LecturaListado&) = delete;

private:
    TIBDataGet& datos_;
};

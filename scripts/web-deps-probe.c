// Run by build-web-deps.sh under node once the browser's libraries are built: every library is
// linked and made to do real work, so a set that compiles but cannot run, or that carries a codec
// it was meant to leave out, is never taken as built. Prints one line per check.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <stdio.h>

static int failures = 0;

static void Check(int passed, const char* what) {
    printf("%s %s\n", passed ? "ok" : "FAILED", what);
    if (!passed) {
        failures++;
    }
}

static int SqliteKeepsACommittedRow(void) {
    sqlite3* db = NULL;
    sqlite3_stmt* read = NULL;
    int kept = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                     "BEGIN; INSERT INTO prefs VALUES('credit', 1000); COMMIT;",
                     NULL, NULL, NULL) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'credit'", -1, &read, NULL) ==
            SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        kept = sqlite3_column_int(read, 0) == 1000;
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return kept;
}

// A picture written by libpng (through zlib) and read back keeps its pixel.
static int PngRoundTripKeepsAPixel(void) {
    static char file[4096];
    int kept = 0;
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* out = SDL_RWFromMem(file, sizeof file);
    if (drawn == NULL || out == NULL) {
        return 0;
    }
    SDL_FillRect(drawn, NULL, SDL_MapRGBA(drawn->format, 10, 200, 30, 255));
    if (IMG_SavePNG_RW(drawn, out, 0) == 0) {
        SDL_RWseek(out, 0, RW_SEEK_SET);
        SDL_Surface* loaded = IMG_LoadPNG_RW(out);
        if (loaded != NULL && SDL_LockSurface(loaded) == 0) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(*(const Uint32*)loaded->pixels, loaded->format, &r, &g, &b, &a);
            kept = r == 10 && g == 200 && b == 30 && a == 255;
            SDL_UnlockSurface(loaded);
        }
        SDL_FreeSurface(loaded);
    }
    SDL_RWclose(out);
    SDL_FreeSurface(drawn);
    return kept;
}

static int FreetypeDrawsText(void) {
    int drawn = 0;
    if (TTF_Init() != 0) {
        return 0;
    }
    TTF_Font* font = TTF_OpenFont("/DejaVuSans.ttf", 24);
    if (font != NULL) {
        const SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "777", white);
        drawn = text != NULL && text->w > 0 && text->h > 0;
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return drawn;
}

int main(void) {
    Check(SqliteKeepsACommittedRow(), "sqlite " SQLITE_VERSION ": a committed row is read back");
    Check(IMG_Init(IMG_INIT_PNG) == IMG_INIT_PNG, "SDL2_image takes PNG");
    Check(PngRoundTripKeepsAPixel(), "libpng and zlib: a saved picture loads with its pixel");
    Check(FreetypeDrawsText(), "SDL2_ttf and freetype draw text with DejaVu Sans");
    const int asked =
        MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_OPUS | MIX_INIT_MOD | MIX_INIT_MID;
    Check(Mix_Init(asked) == MIX_INIT_OGG, "SDL2_mixer plays Ogg Vorbis and no other codec");
    Mix_Quit();
    IMG_Quit();
    return failures == 0 ? 0 : 1;
}

# Settings shared by kavro-backend and the application's backend client.
set(KAVRO_BACKEND_URL "http://127.0.0.1:54321" CACHE STRING
    "Backend base address the application uses unless KAVRO_BACKEND_URL is set when it starts")
set(KAVRO_BACKEND_PUBLIC_KEY "kavro-local-public-key" CACHE STRING
    "Public client key that kavro-backend expects and the application sends by default")

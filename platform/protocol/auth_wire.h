#pragma once

// The authentication calls shared by kavro-backend and the application's client: paths under the
// backend's base address, JSON field names and the error codes the client reacts to.
// Every answer is JSON; an error answer is {"code": ..., "message": ...} with a 4xx or 5xx status.

namespace kavro::wire {

inline constexpr char kAuthPrefix[] = "/auth/v1";
inline constexpr char kRestPrefix[] = "/rest/v1";
inline constexpr char kRpcPrefix[] = "/rest/v1/rpc/";
inline constexpr char kStoragePrefix[] = "/storage/v1";
inline constexpr char kFunctionsPrefix[] = "/functions/v1";
inline constexpr char kRealtimePrefix[] = "/realtime/v1";

// POST {email, code_challenge}: sends a one-time sign-in code to the address. The challenge is the
// base64url SHA-256 of a verifier that only the client holds until the code is verified.
inline constexpr char kSendCodePath[] = "/auth/v1/otp";
// POST {type: "email", email, token, code_verifier} -> session.
inline constexpr char kVerifyCodePath[] = "/auth/v1/verify";
// POST ?grant_type=password {email, password} -> session;
// POST ?grant_type=refresh_token {refresh_token} -> session (the refresh token is replaced).
inline constexpr char kTokenPath[] = "/auth/v1/token";
inline constexpr char kPasswordGrant[] = "password";
inline constexpr char kRefreshGrant[] = "refresh_token";
// GET -> user of the bearer token; PUT {password} sets the user's password -> user.
inline constexpr char kUserPath[] = "/auth/v1/user";
// POST with the bearer token: ends that session (its refresh token stops working).
inline constexpr char kSignOutPath[] = "/auth/v1/logout";

// Request headers.
inline constexpr char kApiKeyHeader[] = "apikey";
inline constexpr char kAuthorizationHeader[] = "Authorization";
inline constexpr char kClientInfoHeader[] = "X-Client-Info";
inline constexpr char kBearerPrefix[] = "Bearer ";

// Field names.
inline constexpr char kEmail[] = "email";
inline constexpr char kPassword[] = "password";
inline constexpr char kToken[] = "token";
inline constexpr char kType[] = "type";
inline constexpr char kEmailType[] = "email";
inline constexpr char kCodeChallenge[] = "code_challenge";
inline constexpr char kCodeVerifier[] = "code_verifier";
inline constexpr char kGrantType[] = "grant_type";
inline constexpr char kAccessToken[] = "access_token";
inline constexpr char kRefreshToken[] = "refresh_token";
inline constexpr char kTokenType[] = "token_type";
inline constexpr char kExpiresIn[] = "expires_in";
inline constexpr char kExpiresAt[] = "expires_at";
inline constexpr char kUser[] = "user";
inline constexpr char kUserId[] = "id";
inline constexpr char kEmailConfirmedAt[] = "email_confirmed_at";
inline constexpr char kErrorCode[] = "code";
inline constexpr char kErrorMessage[] = "message";

// Error codes.
inline constexpr char kInvalidCredentials[] = "invalid_credentials";
inline constexpr char kOtpExpired[] = "otp_expired";
inline constexpr char kEmailRateLimit[] = "over_email_send_rate_limit";
inline constexpr char kWeakPassword[] = "weak_password";
inline constexpr char kBadJwt[] = "bad_jwt";
inline constexpr char kSessionNotFound[] = "session_not_found";
inline constexpr char kValidationFailed[] = "validation_failed";
inline constexpr char kBadApiKey[] = "bad_api_key";

// The shortest password the backend takes.
inline constexpr int kMinimumPasswordLength = 8;

}  // namespace kavro::wire

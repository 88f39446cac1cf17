/*
 * Keeps the spelling of the remote calls in one set of compile-time strings, so that code on both
 * ends that includes it cannot drift apart. A procedure name goes straight after kRpcPrefix of
 * auth_wire.h, which already ends in a slash. Both headers fill the same namespace, so a constant
 * added here must not reuse a name from there, or a source file that includes both will not
 * compile.
 */
#pragma once

// The remote procedures that kavro-backend serves at POST /rest/v1/rpc/<name>: names, parameter and
// result keys, and the error codes the client relies on.

namespace kavro::wire {

// The version is part of each name, so changing a suffix addresses a different procedure.
inline constexpr char kWorkspacesProcedure[] = "kavro_workspaces_v1";
inline constexpr char kProjectsProcedure[] = "kavro_projects_v1";
inline constexpr char kCreateProjectProcedure[] = "kavro_create_project_v1";
inline constexpr char kProjectProcedure[] = "kavro_project_v1";
inline constexpr char kSaveProjectProcedure[] = "kavro_save_project_v1";
inline constexpr char kOtpEligibilityProcedure[] = "auth_email_can_request_otp_v1";
inline constexpr char kPasswordGuardProcedure[] = "member_password_creation_guard_v1";

// Parameters carry a "p_" prefix that result keys lack: a project's id is sent as "p_id" but the
// result key is "id".
inline constexpr char kParamAfter[] = "p_after";
inline constexpr char kParamWorkspace[] = "p_workspace";
inline constexpr char kParamProject[] = "p_project";
inline constexpr char kParamName[] = "p_name";
inline constexpr char kParamId[] = "p_id";
inline constexpr char kParamRevision[] = "p_revision";
inline constexpr char kParamTimeline[] = "p_timeline";
inline constexpr char kParamEmail[] = "p_email";

inline constexpr char kItems[] = "items";
inline constexpr char kHasMore[] = "has_more";
inline constexpr char kNextCursor[] = "next_cursor";
inline constexpr char kWorkspaceId[] = "workspace_id";
inline constexpr char kId[] = "id";
inline constexpr char kName[] = "name";
inline constexpr char kRevision[] = "revision";
inline constexpr char kCreatedBy[] = "created_by";
inline constexpr char kTimeline[] = "timeline";
inline constexpr char kUpdatedAt[] = "updated_at";
inline constexpr char kAllowed[] = "allowed";
inline constexpr char kIsMember[] = "is_member";
inline constexpr char kPasswordStatus[] = "password_status";
inline constexpr char kAllowCreatePassword[] = "allow_create_password";
inline constexpr char kPasswordExists[] = "password_exists";
inline constexpr char kPasswordNotSet[] = "password_not_set";
inline constexpr char kAuthUserMissing[] = "auth_user_missing";

// A save based on a revision that is not the current one.
inline constexpr char kVersionConflictCode[] = "PT409";
// Codes are compared as text, even those made of digits alone, since others such as "P0002" hold
// letters.
inline constexpr char kUnknownProcedureCode[] = "PGRST202";
inline constexpr char kNotAllowedCode[] = "42501";
inline constexpr char kNotFoundCode[] = "P0002";
inline constexpr char kInvalidParameterCode[] = "22023";
inline constexpr char kNotSignedInCode[] = "PGRST301";

}  // namespace kavro::wire

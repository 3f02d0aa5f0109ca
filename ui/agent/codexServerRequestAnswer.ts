import { fieldsOf } from '../core/raster/uncheckedFields';
import { toolServerName } from './toolServerName';

// The client answers every request of the app server itself and never asks the user. Codex runs in a
// read-only sandbox: only calls to our own tool server go ahead; commands, file changes and extra
// permissions are all turned down, and anything else is refused as unsupported.

const unsupported = { code: -32601, message: 'not supported by Ulo Editor safe mode' };

/** The line that answers one request of the app server; the request's id is echoed as it came. */
export function codexServerRequestAnswer(id: unknown, method: string, params: unknown): string {
  const result = resultFor(method, fieldsOf(params));
  return JSON.stringify(
    result === undefined ? { jsonrpc: '2.0', id, error: unsupported } : { jsonrpc: '2.0', id, result },
  );
}

function resultFor(method: string, params: Record<string, unknown>): unknown {
  switch (method) {
    case 'mcpServer/elicitation/request': {
      const isOwnToolCall =
        params.serverName === toolServerName && fieldsOf(params._meta).codex_approval_kind === 'mcp_tool_call';
      return { action: isOwnToolCall ? 'accept' : 'decline', content: null, _meta: null };
    }
    case 'item/commandExecution/requestApproval':
    case 'item/fileChange/requestApproval':
      return { decision: 'decline' };
    case 'item/permissions/requestApproval':
      return { permissions: {}, scope: 'turn' };
    case 'execCommandApproval':
    case 'applyPatchApproval':
      return { decision: 'denied' };
    default:
      return undefined;
  }
}

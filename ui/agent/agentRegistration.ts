import { fieldsOf } from '../core/raster/uncheckedFields';
import { toolServerName } from './toolServerName';

/** Where the running editor's tool server listens, as the host reports it. */
export interface McpEndpoint {
  url: string;
  port: number;
  /** The server got the first preferred port. */
  defaultPort: boolean;
  /** A development build, whose server registers under a name of its own. */
  dev: boolean;
}

/** The address a released editor listens on when its preferred port is free. */
export const defaultMcpUrl = 'http://127.0.0.1:20514/mcp';

/** The host's endpoint answer, or null when the server is not running (or the answer is no endpoint). */
export function mcpEndpointOf(answer: unknown): McpEndpoint | null {
  const fields = fieldsOf(answer);
  const { url, port, defaultPort, dev } = fields;
  if (typeof url !== 'string' || typeof port !== 'number') return null;
  return { url, port, defaultPort: defaultPort === true, dev: dev === true };
}

/** The texts that register the tool server with the agent programs. */
export interface RegistrationTexts {
  serverName: string;
  url: string;
  claudeCommand: string;
  cursorLink: string;
  vscodeLink: string;
}

/** Base64 of a text's UTF-8 bytes. */
function base64(text: string): string {
  let binary = '';
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return btoa(binary);
}

export function registrationTexts(endpoint: McpEndpoint | null): RegistrationTexts {
  const serverName = endpoint?.dev ? `${toolServerName}-dev` : toolServerName;
  const url = endpoint?.url ?? defaultMcpUrl;
  const cursorConfig = base64(JSON.stringify({ url }));
  return {
    serverName,
    url,
    claudeCommand: `claude mcp add --scope user --transport http ${serverName} ${url}`,
    cursorLink: `cursor://anysphere.cursor-deeplink/mcp/install?name=${serverName}&config=${cursorConfig}`,
    vscodeLink: `vscode:mcp/install?${encodeURIComponent(JSON.stringify({ name: serverName, type: 'http', url }))}`,
  };
}

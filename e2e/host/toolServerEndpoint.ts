import type { WebDriverSession } from './webDriverSession';

/** What `mcp_endpoint` answers once the tool server is bound. */
export interface Endpoint {
  defaultPort: boolean;
  dev: boolean;
  port: number;
  url: string;
}

/** The tool server binds shortly after the window shows; until then `mcp_endpoint` is null. */
export async function endpointOf(editor: WebDriverSession): Promise<Endpoint> {
  for (let attempt = 0; attempt < 100; attempt++) {
    const answer = await editor.invoke('mcp_endpoint');
    if ('ok' in answer && answer.ok !== null) return answer.ok as Endpoint;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the tool server never bound a port');
}

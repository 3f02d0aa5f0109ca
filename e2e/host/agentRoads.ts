import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { BridgeClient } from './bridgeClient';

/** One block of a tool's answer as it arrives. */
export type AnswerBlock = { type: 'text'; text: string } | { type: 'image'; data: string; mimeType: string };

/** A tool call's answer as an agent reads it. */
export interface ToolAnswer {
  content: AnswerBlock[];
  isError?: boolean;
}

/** A listed tool as it arrives. */
export interface ListedTool {
  name: string;
  annotations?: unknown;
  description?: string;
  inputSchema: unknown;
}

/** A way an agent reaches the open editor's tools: the MCP tool server or the WebSocket bridge. */
export interface AgentRoad {
  listTools(): Promise<ListedTool[]>;
  call(name: string, args?: Record<string, unknown>): Promise<ToolAnswer>;
  close(): Promise<void>;
}

/** The official MCP client connected to the tool server at `url`. */
export async function mcpRoad(url: string): Promise<AgentRoad> {
  const client = new Client({ name: 'e2e-agent', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url)));
  return {
    listTools: async () => (await client.listTools()).tools,
    call: async (name, args = {}) => (await client.callTool({ name, arguments: args })) as ToolAnswer,
    close: () => client.close(),
  };
}

/** What the bridge answers to one request. */
export type BridgeAnswer = { ok: true; result: unknown } | { ok: false; error: string };

/** The WebSocket bridge as an agent road; `request` also reaches its other methods directly. */
export interface BridgeRoad extends AgentRoad {
  request(method: string, params?: unknown): Promise<BridgeAnswer>;
}

/** A bridge client with the discovery file's token; tools go through its "callTool" method. */
export async function bridgeRoad(port: number, token: string): Promise<BridgeRoad> {
  const client = await BridgeClient.connect(`ws://127.0.0.1:${port}/?token=${token}`);
  let nextId = 1;
  const request = async (method: string, params: unknown = {}): Promise<BridgeAnswer> => {
    const id = nextId++;
    client.send(JSON.stringify({ id, method, params }));
    const { id: answered, ...answer } = (await client.next()) as BridgeAnswer & { id: number };
    if (answered !== id) throw new Error(`the bridge answered ${answered} to request ${id}`);
    return answer;
  };
  const result = async (method: string, params: unknown): Promise<unknown> => {
    const answer = await request(method, params);
    if (!answer.ok) throw new Error(answer.error);
    return answer.result;
  };
  return {
    request,
    listTools: async () => (await result('listTools', {})) as ListedTool[],
    call: async (name, args = {}) => (await result('callTool', { name, args })) as ToolAnswer,
    close: async () => client.close(),
  };
}

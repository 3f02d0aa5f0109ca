import { messageText } from '../shell/messageText';

/** One block of a tool's answer: text, or a PNG picture as base64 without a data-URL prefix. */
export type ContentBlock = { type: 'text'; text: string } | { type: 'image'; data: string; mimeType: 'image/png' };

/** What a tool call answers; a failing tool says so inside the result, never as a protocol error. */
export interface ToolResult {
  content: ContentBlock[];
  isError?: true;
}

/** A text block of the value itself when it is a text, else of its compact JSON. */
export function textBlock(value: unknown): ContentBlock {
  return { type: 'text', text: typeof value === 'string' ? value : (JSON.stringify(value) ?? 'null') };
}

export function pngBlock(data: string): ContentBlock {
  return { type: 'image', data, mimeType: 'image/png' };
}

/** A failure as the agent reads it: "Error: " and the failure's message (the shell rejects with plain texts). */
export function errorResult(failure: unknown): ToolResult {
  return { content: [{ type: 'text', text: `Error: ${messageText(failure)}` }], isError: true };
}

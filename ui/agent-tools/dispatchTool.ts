import { errorResult, pngBlock, textBlock, type ToolResult } from './toolResult';
import { findToolDefinition, type ToolDefinition } from './toolDefinitions';
import { isThenable } from './isThenable';
import { toolArgumentProblem } from './toolArgumentCheck';

/** Runs one bridge method with the same context the tool call came with. */
export type RunMethod = (method: string, params: Readonly<Record<string, unknown>>) => unknown;

type Args = Readonly<Record<string, unknown>>;
type Wrap = (value: unknown) => ToolResult;

const asText: Wrap = (value) => ({ content: [textBlock(value)] });

/** A picture answer: its PNG as an image block, then the rest of the answer as text. */
function asPicture(rest: (answer: Record<string, unknown>) => unknown): Wrap {
  return (value) => {
    const answer = value as Record<string, unknown>;
    return { content: [pngBlock(String(answer.png)), textBlock(rest(answer))] };
  };
}

const screenshotWrap = asPicture(({ width, height, scale }) => ({ width, height, scale }));
const referenceWrap = asPicture(({ png: _png, ...rest }) => rest);

/** Each tool's bridge method, the params it passes on, and how the answer becomes a tool result. */
const toolRoutes: ReadonlyMap<string, { method: string; params: (args: Args) => Args; wrap: Wrap }> = new Map([
  ['ulo_describe', { method: 'describe', params: (args: Args) => ({ documentId: args.documentId }), wrap: asText }],
  ['ulo_read_style', { method: 'readStyle', params: (args: Args) => ({ documentId: args.documentId, path: args.path }), wrap: asText }],
  ['ulo_apply_op', { method: 'applyOp', params: (args: Args) => ({ op: args.op, documentId: args.documentId }), wrap: asText }],
  ['ulo_apply_ops', { method: 'applyOps', params: (args: Args) => ({ ops: args.ops, documentId: args.documentId }), wrap: asText }],
  ['ulo_read_pixels', { method: 'readPixels', params: (args: Args) => args, wrap: asText }],
  ['ulo_screenshot', { method: 'screenshot', params: (args: Args) => args, wrap: screenshotWrap }],
  ['ulo_export_spritesheet', { method: 'exportSpriteSheet', params: (args: Args) => args, wrap: asText }],
  ['ulo_set_reference', { method: 'setReference', params: (args: Args) => args, wrap: asText }],
  ['ulo_get_reference', { method: 'getReference', params: (args: Args) => args, wrap: referenceWrap }],
  ['ulo_undo', { method: 'undo', params: (args: Args) => ({ documentId: args.documentId }), wrap: asText }],
  ['ulo_redo', { method: 'redo', params: (args: Args) => ({ documentId: args.documentId }), wrap: asText }],
  ['ulo_open_document', { method: 'openDocument', params: (args: Args) => args, wrap: asText }],
  ['ulo_save_document', { method: 'saveDocument', params: (args: Args) => args, wrap: asText }],
  ['ulo_export_file', { method: 'exportFile', params: (args: Args) => args, wrap: asText }],
]);

/** The tool whose calls run through a bridge method, so a direct call of the method meets its schema too. */
export function toolOfMethod(method: string): ToolDefinition | undefined {
  for (const [tool, route] of toolRoutes) {
    if (route.method === method) return findToolDefinition(tool);
  }
  return undefined;
}

/**
 * One tool call as a tool result. Arguments that break the tool's declared schema are refused
 * before anything runs, naming the argument and what it should be. A failing tool, at once or
 * later, answers "Error: {message}" with `isError`; only a name that is no tool throws. A tool
 * that finishes at once answers at once, so edits never wait.
 */
export function dispatchTool(name: unknown, args: unknown, run: RunMethod): ToolResult | Promise<ToolResult> {
  const definition = typeof name === 'string' ? findToolDefinition(name) : undefined;
  const route = definition ? toolRoutes.get(definition.name) : undefined;
  if (!definition || !route) throw new Error(`unknown tool: ${String(name)}`);
  const given: Args = typeof args === 'object' && args !== null && !Array.isArray(args) ? (args as Args) : {};
  const problem = toolArgumentProblem(definition, given);
  if (problem !== null) return errorResult(new Error(problem));
  try {
    const answer = run(route.method, route.params(given));
    if (isThenable(answer)) return Promise.resolve(answer).then(route.wrap).catch(errorResult);
    return route.wrap(answer);
  } catch (failure) {
    return errorResult(failure);
  }
}

import { readDocumentPixels } from '../core/ops/readDocumentPixels';
import type { BridgeContext } from '../editor/bridgeContext';
import { applyAgentOp, applyAgentOps, redoAgentStep, undoAgentStep } from './agentEdits';
import { agentHostOf, type AgentHost } from './agentHostContract';
import { describeForAgent } from './describeForAgent';
import { dispatchTool, toolOfMethod } from './dispatchTool';
import { readStyleForAgent } from './readStyleForAgent';
import { getReferenceForAgent, setReferenceForAgent } from './referenceForAgent';
import { resolveTarget } from './resolveTarget';
import { saveBaseline } from './saveBaselines';
import { screenshotForAgent } from './screenshotForAgent';
import { spriteSheetForAgent } from './spriteSheetForAgent';
import { toolArgumentProblem } from './toolArgumentCheck';
import { toolDefinitions } from './toolDefinitions';

type Params = Readonly<Record<string, unknown>>;
type BridgeMethod = (context: BridgeContext, params: Params) => unknown;

function fileHost(context: BridgeContext): AgentHost {
  const host = agentHostOf(context);
  if (!host) throw new Error('file access unavailable in this build');
  return host;
}

function readPixels(context: BridgeContext, params: Params): unknown {
  const readout = readDocumentPixels(resolveTarget(context, params.documentId).editor.doc, params);
  if (!readout.ok) throw new Error(readout.error);
  return readout;
}

/** The methods the WebSocket bridge may call by name; the tools run through them too. */
const bridgeMethods: ReadonlyMap<string, BridgeMethod> = new Map<string, BridgeMethod>([
  ['describe', describeForAgent],
  ['readStyle', readStyleForAgent],
  ['applyOp', applyAgentOp],
  ['applyOps', applyAgentOps],
  ['readPixels', readPixels],
  ['undo', undoAgentStep],
  ['redo', redoAgentStep],
  ['screenshot', screenshotForAgent],
  ['exportSpriteSheet', spriteSheetForAgent],
  ['openDocument', (context, params) => fileHost(context).openDocument(params.path)],
  [
    'saveDocument',
    (context, params) => {
      const host = fileHost(context);
      const target = resolveTarget(context, params.documentId);
      return host.saveDocument(params.documentId, saveBaseline(target.editor));
    },
  ],
  ['exportFile', (context, params) => fileHost(context).exportFile(params.documentId, params)],
  ['getReference', getReferenceForAgent],
  ['setReference', setReferenceForAgent],
  ['listTools', () => toolDefinitions],
  [
    'callTool',
    // The tool call's arguments were held to the tool's schema already; its method runs as given.
    (context, params) => dispatchTool(params.name, params.args ?? {}, (method, args) => runMethod(context, method, args)),
  ],
]);

/**
 * Answers one forwarded request: a tool list, a tool call, or a direct method of the bridge. An
 * open stroke of the user's is finished first, so a request never lands in the middle of one.
 * Edits answer at once; describe, style reads, opening, saving, exporting and placing a reference
 * answer with a promise.
 */
export function runBridgeMethod(context: BridgeContext, method: string, params: unknown): unknown {
  if (!bridgeMethods.has(method)) throw new Error(`unknown method: ${method}`);
  const given = paramsObject(params);
  // A method called by name takes its tool's arguments, so they meet the tool's schema and refusals.
  const tool = toolOfMethod(method);
  const problem = tool ? toolArgumentProblem(tool, given) : null;
  if (problem !== null) throw new Error(problem);
  return runMethod(context, method, given);
}

function paramsObject(params: unknown): Params {
  return typeof params === 'object' && params !== null && !Array.isArray(params) ? (params as Params) : {};
}

function runMethod(context: BridgeContext, method: string, params: unknown): unknown {
  const run = bridgeMethods.get(method);
  if (!run) throw new Error(`unknown method: ${method}`);
  context.finishOpenStroke();
  return run(context, paramsObject(params));
}

import { describe, expect, it } from 'vitest';
import { CodexClient } from './codexClient';
import { codexServerRequestAnswer } from './codexServerRequestAnswer';
import { schemaViolation, undeclaredMembers } from './fixtures/codexProtocolSchema';
import { replayCodexTranscript } from './fixtures/codexTranscript';

// Every line the client writes, checked against the protocol schema of the pinned Codex program.

const transcripts = replayTranscriptsInOrder();

function replayTranscriptsInOrder() {
  const first = replayCodexTranscript('first-message');
  const interruptible = CodexClient.line(
    first.state,
    '{"method":"turn/started","params":{"threadId":"thr_01","turn":{"id":"turn_09","items":[],"status":"inProgress"}}}',
  ).state;
  return [
    first,
    replayCodexTranscript('tool-calls-and-approvals', first.state),
    replayCodexTranscript('failed-turn', first.state),
    replayCodexTranscript('model-listing'),
    replayCodexTranscript('error-responses'),
    { written: CodexClient.interrupt(interruptible).lines, serverLines: [] },
  ];
}

const written = transcripts.flatMap((transcript) => transcript.written.map((line) => JSON.parse(line)));
const serverLines = transcripts.flatMap((transcript) => transcript.serverLines.map((line) => JSON.parse(line)));
const serverRequests = serverLines.filter((line) => 'id' in line && 'method' in line);

// The answers the program expects for each request it sends; any other request gets an error answer.
const answerSchemas = new Map([
  ['mcpServer/elicitation/request', 'McpServerElicitationRequestResponse'],
  ['item/commandExecution/requestApproval', 'CommandExecutionRequestApprovalResponse'],
  ['item/fileChange/requestApproval', 'FileChangeRequestApprovalResponse'],
  ['item/permissions/requestApproval', 'PermissionsRequestApprovalResponse'],
  ['execCommandApproval', 'ExecCommandApprovalResponse'],
  ['applyPatchApproval', 'ApplyPatchApprovalResponse'],
]);

// These two belong to the program's older conversation interface, which a thread never uses; the pinned
// version wants a denial as {"denied":{"rejection":…}} where older ones took the plain word.
const legacyAnswers = new Set(['execCommandApproval', 'applyPatchApproval']);

describe('the Codex requests the client writes', () => {
  const requests = written.filter((line) => 'method' in line && 'id' in line);

  it('cover every request the client makes', () => {
    expect(new Set(requests.map((line) => line.method))).toEqual(
      new Set(['initialize', 'model/list', 'thread/start', 'turn/start', 'turn/interrupt']),
    );
  });

  it.each(requests.map((line) => [`${line.method} ${line.id}`, line]))('%s validates', (_name, request) => {
    expect(schemaViolation('ClientRequest', request)).toBeNull();
    // The envelope's "jsonrpc" member is one the program reads past.
    expect(undeclaredMembers('ClientRequest', request).filter((path) => path !== '.jsonrpc')).toEqual([]);
  });

  it('the "initialized" notification validates', () => {
    const notifications = written.filter((line) => !('id' in line));
    expect(notifications.length).toBeGreaterThan(0);
    for (const notification of notifications) {
      expect(schemaViolation('ClientNotification', notification)).toBeNull();
      expect(undeclaredMembers('ClientNotification', notification)).toEqual(['.jsonrpc', '.params']);
    }
  });

  it('a misspelt or mistyped member is caught', () => {
    const threadStart = requests.find((line) => line.method === 'thread/start');
    const misspelt = { ...threadStart, params: { ...threadStart.params, approval_policy: 'never' } };
    expect(undeclaredMembers('ClientRequest', misspelt)).toContain('.params.approval_policy');
    const mistyped = { ...threadStart, params: { ...threadStart.params, sandbox: 'readonly' } };
    expect(schemaViolation('ClientRequest', mistyped)).not.toBeNull();
  });
});

describe('the answers the client gives to the Codex server requests', () => {
  it('cover every kind of request the transcripts hold', () => {
    expect(new Set(serverRequests.map((line) => line.method))).toEqual(
      new Set([...answerSchemas.keys(), 'item/tool/requestUserInput']),
    );
  });

  it.each(serverRequests.map((line) => [line.method, line]))('%s is answered as the program expects', (method, request) => {
    const answer = JSON.parse(codexServerRequestAnswer(request.id, request.method, request.params));
    const schema = answerSchemas.get(method);
    if (schema === undefined) {
      expect(schemaViolation('JSONRPCError', answer)).toBeNull();
      return;
    }
    expect(schemaViolation('JSONRPCResponse', answer)).toBeNull();
    const violation = schemaViolation(schema, answer.result);
    if (legacyAnswers.has(method)) expect(violation).not.toBeNull();
    else expect(violation).toBeNull();
    expect(undeclaredMembers(schema, answer.result)).toEqual([]);
  });
});

describe('the hand-written server lines of the transcripts', () => {
  it.each(serverLines.filter((line) => 'method' in line).map((line) => [line.method, line]))(
    '%s is a line the program can send',
    (_method, line) => {
      expect(schemaViolation('id' in line ? 'ServerRequest' : 'ServerNotification', line)).toBeNull();
    },
  );
});
